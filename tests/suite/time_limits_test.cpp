// Names the tests of a build folder that have no time limit of their own: a
// test that hangs must fail with its name, not hold the run until CI's
// limit. Usage: test_suite_time_limits <build folder>. Exit code 0 when every
// test has one, 1 naming those that do not, 2 when ctest cannot tell.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdio>

namespace {

bool HasTimeLimit(const QJsonObject& test) {
    for (const QJsonValue& property : test.value("properties").toArray()) {
        const QJsonObject p = property.toObject();
        if (p.value("name").toString() == "TIMEOUT") return p.value("value").toDouble() > 0;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <build folder>\n", argv[0]);
        return 2;
    }
    QProcess ctest;
    ctest.start(QStringLiteral(QUORVEL_CTEST), {"--test-dir", QString::fromLocal8Bit(argv[1]), "--show-only=json-v1"});
    if (!ctest.waitForFinished(90000) || ctest.exitStatus() != QProcess::NormalExit || ctest.exitCode() != 0) {
        std::fprintf(stderr, "ctest --show-only failed: %s\n%s\n", qPrintable(ctest.errorString()),
                     ctest.readAllStandardError().constData());
        return 2;
    }
    QJsonParseError error;
    const QJsonDocument listing = QJsonDocument::fromJson(ctest.readAllStandardOutput(), &error);
    const QJsonArray tests = listing.object().value("tests").toArray();
    if (listing.isNull() || tests.isEmpty()) {
        std::fprintf(stderr, "ctest's list of tests could not be read (%s)\n", qPrintable(error.errorString()));
        return 2;
    }
    int missing = 0;
    for (const QJsonValue& test : tests)
        if (!HasTimeLimit(test.toObject())) {
            if (missing++ == 0) std::printf("Tests without a TIMEOUT of their own:\n");
            std::printf("  %s\n", qPrintable(test.toObject().value("name").toString()));
        }
    return missing ? 1 : 0;
}
