// Our XML reader against xmllint: on every file of the fuzz corpora (seeds,
// regression cases and what the fuzzers found) both say well-formed or both
// say not. Set QUORVEL_FUZZ_CORPUS to a folder of further files (such as
// build-fuzz/corpus after a long fuzz run) to take them in as well.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProjectReader.h"
#include "TestSupport.h"
#include "XmlReader.h"

namespace fs = std::filesystem;

namespace {

void AddFilesBelow(const fs::path& folder, std::vector<fs::path>& files) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
}

// Refusals that are ours by design (the README gives the reasons):
// entities standing in other files, or undeclared beside a DTD that is not
// read; declarations in an external DTD or through parameter entities;
// encodings we do not read; a file whose byte-order mark (UTF-16 or UTF-8)
// and declaration name two encodings; ill-formed UTF-16 at the very end of a file (which xmllint
// leaves unread); entities that expand beyond all measure; names that only the fifth edition of
// XML 1.0 allows.
bool RefusedByDesign(const std::string& error) {
    for (const char* reason :
         {"external entity", "undefined entity \"", "are not read", "unsupported encoding",
          "but its declaration names the encoding", "ill-formed UTF-16: the file ends", "amplification factor",
          "only the fifth edition of XML 1.0 allows"})
        if (error.find(reason) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(XmlDifferential, AgreesWithXmllintOnEveryCorpusFile) {
    EnsureApp();
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint is not installed (package libxml2-utils)";

    std::vector<fs::path> files;
    const fs::path fuzz = SourceDir() / "tests" / "fuzz";
    for (const char* kind : {"seeds", "regressions", "corpus"}) AddFilesBelow(fuzz / kind, files);
    if (const char* extra = std::getenv("QUORVEL_FUZZ_CORPUS")) AddFilesBelow(extra, files);
    ASSERT_FALSE(files.empty());

    int wellFormed = 0, refused = 0, byDesign = 0;
    for (const fs::path& file : files) {
        std::string error;
        try {
            XmlDocument::LoadFile(file.string(), kProjectFileBound);
        } catch (const XmlError& e) {
            error = e.what();
        }
        QProcess lint;
        // No network, and none of libxml2's own size and depth limits.
        lint.start(xmllint, {"--noout", "--nonet", "--huge", QString::fromStdString(file.string())});
        ASSERT_TRUE(lint.waitForFinished(60000)) << file;
        const bool lintAccepts = lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
        if (lintAccepts && !error.empty() && RefusedByDesign(error)) {
            ++byDesign;
            continue;
        }
        EXPECT_EQ(error.empty(), lintAccepts)
            << file << "\nours: " << (error.empty() ? "well-formed" : error)
            << "\nxmllint: " << lint.readAllStandardError().toStdString();
        ++(error.empty() ? wellFormed : refused);
    }
    std::cout << files.size() << " files: " << wellFormed << " well-formed, " << refused << " refused by both, "
              << byDesign << " refused by design\n";
}
