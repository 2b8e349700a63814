#include "BuildRunner.h"

#include <QTimer>

namespace fs = std::filesystem;

namespace {

// The names the user knows the two tools by, whatever the tool chain calls them.
constexpr const char* kWindresName = "windres";
constexpr const char* kCompilerName = "g++";

}  // namespace

TBuildRunner::TBuildRunner(QObject* parent) : QObject(parent) {}

TBuildRunner::~TBuildRunner() { End(); }

bool TBuildRunner::Start(const BuildPlan& plan) {
    if (Running()) return false;
    plan_ = plan;
    lines_.Clear();
    resourcesFailure_.clear();
    answer_.reset();
    built_ = false;
    if (!plan_.chain.noHeaderMap.empty()) Say(plan_.chain.noHeaderMap);
    std::error_code ec;
    const fs::path exeFolder = plan_.folder / "Exe";
    if (!fs::is_directory(exeFolder, ec)) {
        fs::create_directories(exeFolder, ec);
        if (ec) Say("Cannot create the folder " + exeFolder.string() + ": " + ec.message());
    }
    // An old resources.o must not be linked when windres fails this time.
    const fs::path resources = plan_.folder / "resources.o";
    if (fs::exists(resources, ec) && !fs::remove(resources, ec))
        Say("Cannot delete the old " + resources.string() + ": " + ec.message());
    // A script without resources is no failure: windres, which would say
    // it failed, is not run.
    if (const std::string why = WhyResourcesAreNotCompiled(plan_.folder / "resources.rc"); !why.empty()) {
        Say(why);
        StartCompiler(false);
        return true;
    }
    step_ = Step::Resources;
    StartProgram(plan_.chain.windres, WindresArguments(), plan_.folder.string());
    return true;
}

void TBuildRunner::StartCompiler(bool resourcesCompiled) {
    step_ = Step::Compiler;
    std::error_code ec;
    const fs::path resources = plan_.folder / "resources.o";
    // Only what windres made now: an old file that could not be deleted is
    // never linked.
    const bool withResources =
        resourcesCompiled && fs::is_regular_file(resources, ec) && fs::file_size(resources, ec) > 0 && !ec;
    const std::string folder = plan_.chain.compilerFolder.empty() ? plan_.folder.string() : plan_.chain.compilerFolder;
    StartProgram(plan_.chain.compiler,
                 CompilerArguments(plan_.chain, plan_.folder, plan_.programFile, plan_.mainFile, withResources,
                                   plan_.options),
                 folder);
}

void TBuildRunner::StartProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& folder) {
    program_ = program;
    ended_ = false;
    startFailed_ = false;
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setProgram(QString::fromStdString(program));
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    process_->setArguments(list);
    process_->setWorkingDirectory(QString::fromStdString(folder));
    QProcess* p = process_.get();
    connect(p, &QProcess::readyReadStandardOutput, this, [this] { ReadSome(); });
    connect(p, &QProcess::finished, this, [this] { ProgramEnded(); });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        Say("Cannot start " + program_ + ": " + p->errorString().toStdString());
        startFailed_ = true;
        ProgramEnded();
    });
    process_->start();
}

void TBuildRunner::ReadSome() {
    readQueued_ = false;
    if (!process_) return;
    std::vector<std::string> lines;
    QByteArray bytes = process_->read(kReadChunk);
    lines_.Feed(bytes.constData(), static_cast<size_t>(bytes.size()), lines);
    HoldAnswer(lines);
    Emit(lines);
    if (process_->bytesAvailable() > 0) {
        // Give the event loop its turn before the next chunk.
        if (!readQueued_) {
            readQueued_ = true;
            QTimer::singleShot(0, this, [this] { ReadSome(); });
        }
        return;
    }
    if (ended_) NextStep();
}

void TBuildRunner::ProgramEnded() {
    if (ended_ || !process_) return;
    ended_ = true;
    // What is still in the pipe is read before the next step.
    if (process_->bytesAvailable() > 0) {
        if (!readQueued_) {
            readQueued_ = true;
            QTimer::singleShot(0, this, [this] { ReadSome(); });
        }
        return;
    }
    NextStep();
}

void TBuildRunner::NextStep() {
    std::vector<std::string> rest;
    lines_.Flush(rest);
    HoldAnswer(rest);
    // How a tool that failed ended, so that a failed build never reads as
    // a success; one that did its work is not mentioned.
    const char* tool = step_ == Step::Resources ? kWindresName : kCompilerName;
    bool succeeded = false, crashed = false;
    std::string ending;
    int code = 0;
    if (process_ && !startFailed_) {
        if (process_->exitStatus() == QProcess::CrashExit) {
            crashed = true;
            ending = std::string(tool) + " crashed";
        } else if (code = process_->exitCode(); code != 0) {
            ending = std::string(tool) + " exited with code " + std::to_string(code);
        } else {
            succeeded = true;
        }
    }
    // windres's own word, as its last line, that the script holds no
    // resources: no failure, as for a script that is not given to it.
    const bool noResources = step_ == Step::Resources && answer_ && code == 1;
    if (answer_ && !noResources) rest.push_back(std::move(*answer_));
    answer_.reset();
    Emit(rest);
    if (noResources) {
        Say(NoResourcesLine("resources.rc"));
    } else {
        if (!ending.empty()) Say(ending);
        if (step_ == Step::Resources && !succeeded) {
            resourcesFailure_ = startFailed_ ? std::string(kWindresName) + " could not be started"
                                : crashed    ? std::string(kWindresName) + " crashed"
                                             : std::string("resources.rc has errors");
        } else if (step_ == Step::Compiler && !resourcesFailure_.empty()) {
            // The last word on a build that windres failed: the program, if
            // any, lacks what the script holds.
            Say(succeeded ? resourcesFailure_ + ": the program is linked without its resources."
                          : resourcesFailure_ + " and g++ failed: no program is built.");
        }
    }
    // The process object may be the sender of the signal being handled.
    if (process_) {
        QProcess* old = process_.release();
        old->disconnect(this);
        old->deleteLater();
    }
    if (step_ == Step::Resources) {
        StartCompiler(succeeded);
        return;
    }
    step_ = Step::Idle;
    built_ = succeeded;
    Say(std::string());
    Say(kCompilingCompleted);
    emit Finished();
}

void TBuildRunner::Stop() {
    if (!Running()) return;
    End();
    emit Finished();
}

void TBuildRunner::End() {
    if (!Running()) return;
    step_ = Step::Idle;
    if (process_) {
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(5000);
        process_.reset();
    }
    lines_.Clear();
}

void TBuildRunner::Emit(std::vector<std::string>& lines) {
    if (lines.empty()) return;
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines) list << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    lines.clear();
    emit Output(list);
}

void TBuildRunner::Say(const std::string& message) {
    emit Said(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

// windres's answer to a script without resources is its last line: a line
// that may be it waits for the next line or windres's end.
void TBuildRunner::HoldAnswer(std::vector<std::string>& lines) {
    if (step_ != Step::Resources || lines.empty()) return;
    if (answer_) {
        lines.insert(lines.begin(), std::move(*answer_));
        answer_.reset();
    }
    if (SaysNoResources(lines.back(), plan_.chain.windres)) {
        answer_ = std::move(lines.back());
        lines.pop_back();
    }
}
