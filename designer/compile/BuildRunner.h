// Runs a build: the resource compiler (when the resource script holds
// resources), then the compiler, one after the other as child processes
// started from argument lists, their merged output read as it comes without
// blocking the event loop.
#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildCommand.h"
#include "CompilerMessages.h"

struct BuildPlan {
    ToolChain chain;
    std::filesystem::path folder;  // resources.rc and resources.o, and the Exe folder
    std::string programFile;       // file name in folder/Exe
    std::string mainFile;
    CompilerOptions options;
};

class TBuildRunner : public QObject {
    Q_OBJECT
public:
    explicit TBuildRunner(QObject* parent = nullptr);
    ~TBuildRunner() override;  // ends a running build

    // False when a build is already running.
    bool Start(const BuildPlan& plan);
    bool Running() const { return step_ != Step::Idle; }
    // Whether the last build made its program (g++ succeeded).
    bool Built() const { return built_; }
    // Ends the running program and the build, without the closing lines
    // (Finished is still signalled).
    void Stop();

    // Most bytes taken from the pipe before the event loop gets its turn again.
    static constexpr qint64 kReadChunk = 64 * 1024;

signals:
    // Complete lines of the tools' output.
    void Output(const QStringList& lines);
    // A message of the build's own.
    void Said(const QString& message);
    void Finished();

private:
    enum class Step { Idle, Resources, Compiler };
    void StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder);
    void StartCompiler(bool resourcesCompiled);
    void ReadSome();
    void ProgramEnded();
    void NextStep();
    void End();
    void Emit(std::vector<std::string>& lines);
    void Say(const std::string& message);
    void HoldAnswer(std::vector<std::string>& lines);

    BuildPlan plan_;
    Step step_ = Step::Idle;
    std::unique_ptr<QProcess> process_;
    TOutputLines lines_;
    bool ended_ = false;        // the running program has ended; its output is being drained
    bool startFailed_ = false;  // the running step's program never started
    bool readQueued_ = false;
    std::string resourcesFailure_;  // why windres failed this build; empty when it did not
    std::optional<std::string> answer_;  // windres's last line when it may say "no resources"
    bool built_ = false;
    std::string program_;
};
