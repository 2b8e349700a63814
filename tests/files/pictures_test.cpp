// The designer's picture loader: the file opened and checked by the
// whole-file reader, decoded by the model's GUI module.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "Pictures.h"
#include "TestSupport.h"

namespace {

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    TempDir dir;
};

// The 54 bytes that begin a bitmap of 24-bit pixels of the size given.
std::string BitmapHeader(uint32_t width, uint32_t height) {
    std::string h = "BM";
    const auto put = [&h](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) h += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(54 + width * 3 * height, 4);  // the size of the whole file
    put(0, 4);
    put(54, 4);  // where the pixels begin
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);   // planes
    put(24, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i) put(0, 4);
    return h;
}

// The one picture loader of the designer says what is wrong with a file, a
// named pipe without a writer is refused, not waited on, a file larger than
// any picture the designer uses is refused by its size, and a file that is
// no picture, or whose picture has more pixels than the designer uses, is
// refused from its header, never read whole; a small file is read whole and
// held to the same rules.
TEST_F(PictureTest, PictureLoaderNamesWhatIsWrong) {
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const std::string png = (dir.path() / "real.png").string();
    ASSERT_TRUE(img.save(QString::fromStdString(png)));
    PipeWatch pipes;
    const std::string pipe = pipes.Make(dir.path() / "pipe.ico");
    // A picture whose name does not give its format is still read.
    std::filesystem::copy_file(png, dir.path() / "named.ico");
    EXPECT_EQ(LoadPicture((dir.path() / "named.ico").string())->width(), 2);
    EXPECT_EQ(LoadPicture(png)->width(), 2);
    // So is a picture of as many pixels as the designer uses, which Qt's
    // own default would refuse (8 MiB: read by the decoder from the file).
    QImage largest(8192, 8192, QImage::Format_Mono);
    largest.fill(1);
    const std::string bitmap = (dir.path() / "largest.bmp").string();
    ASSERT_TRUE(largest.save(QString::fromStdString(bitmap)));
    EXPECT_EQ(LoadPicture(bitmap)->width(), 8192);

    struct Case {
        std::string path;
        std::string reason;  // how the message goes on
    } cases[] = {
        {(dir.path() / "gone.ico").string(), "it does not exist"},
        {(dir.path() / "gone" / "x.ico").string(), "it does not exist"},
        {dir.path().string(), "it is a folder, not a file"},
        {"/dev/null", "it is a device, not a file"},
        {dir.Write("junk.ico", "not an icon").string(), "it is not a picture ("},
        {dir.Write("empty.png", "").string(), "it is not a picture ("},
        {pipe, "it is a named pipe, not a file"},
        // Refused by its size before a byte is read.
        {dir.Sparse("huge.ico", 64 * kGiB).string(),
         "it is 64 GiB, larger than any picture Quorvel can use (at most 256 MiB)"},
        {dir.Sparse("over.png", 256 * kMiB + 1).string(),
         "it is 256.1 MiB, larger than any picture Quorvel can use (at most 256 MiB)"},
        // Refused from the header.
        {dir.Sparse("zeros.ico", 200 * kMiB).string(), "it is not a picture ("},
        {dir.Write("small.bmp", BitmapHeader(16000, 16000)).string(),
         "it is a picture of 16000 x 16000 pixels, larger than any picture Quorvel can use (at most as many "
         "pixels as 8192 x 8192)"},
        {dir.Sparse("wide.bmp", 100 * kMiB, BitmapHeader(16000, 16000)).string(),
         "it is a picture of 16000 x 16000 pixels, larger than any picture Quorvel can use (at most as many "
         "pixels as 8192 x 8192)"},
    };
    for (const Case& c : cases) {
        const uint64_t before = BytesReadSoFar();
        try {
            LoadPicture(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const PictureLoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(PictureError(c.path, c.reason), 0), 0u) << e.what();
        }
        EXPECT_LT(BytesReadSoFar() - before, 4 * kMiB) << c.path;
    }

    // Root reads any file: the unreadable one is tried as another user.
    const std::string locked = dir.Write("locked.png", ReadFileBytes(png)).string();
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const std::string answer = InChild(
        [&] {
            try {
                LoadPicture(locked);
                return std::string("read");
            } catch (const std::runtime_error& e) {
                const std::string expected = PictureError(locked, "it may not be read (Permission denied)");
                return e.what() == expected ? std::string() : std::string(e.what());
            }
        },
        true);
    if (answer.rfind("skip:", 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
}

}  // namespace
