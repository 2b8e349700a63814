// Writes a 32 x 32, 256-colour icon file for the stand-in programs, so no
// binary file needs to live in the source tree.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void Put16(std::vector<std::uint8_t> &out, unsigned v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xFF);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
        return 2;
    }
    const unsigned size = 32, colours = 256;
    const unsigned pixelBytes = size * size;           // 8 bits per pixel, rows already 4-byte aligned
    const unsigned maskBytes = size * 4;               // 1 bit per pixel, rows padded to 32 bits
    const unsigned imageBytes = 40 + colours * 4 + pixelBytes + maskBytes;

    std::vector<std::uint8_t> out;
    Put16(out, 0);                                     // reserved
    Put16(out, 1);                                     // type: icon
    Put16(out, 1);                                     // one image
    out.push_back(size);
    out.push_back(size);
    out.push_back(0);                                  // 0 means 256 colours
    out.push_back(0);
    Put16(out, 1);                                     // planes
    Put16(out, 8);                                     // bits per pixel
    Put32(out, imageBytes);
    Put32(out, 6 + 16);                                // image data follows the directory

    Put32(out, 40);                                    // BITMAPINFOHEADER
    Put32(out, size);
    Put32(out, size * 2);                              // colour image plus mask
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);                                     // no compression
    Put32(out, pixelBytes + maskBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, colours);
    Put32(out, 0);
    for (unsigned i = 0; i < colours; ++i) {           // palette: blue, green, red, reserved
        out.push_back(i);
        out.push_back(255 - i);
        out.push_back((i * 7) & 0xFF);
        out.push_back(0);
    }
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x)
            out.push_back(((x / 4) ^ (y / 4)) & 1 ? 40 : 200);
    out.insert(out.end(), maskBytes, 0);               // fully opaque

    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
