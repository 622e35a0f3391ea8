/*
 * Runs a function in a forked child, or the exporter as a separate process, and turns the way it
 * ended into a number a test can compare.
 */
#include "test_support.h"

#include <QProcess>

#include <sys/wait.h>
#include <unistd.h>

namespace pelvoran::test {

int exitStatusOfChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int status = 100;
        try {
            status = body();
        } catch (...) {
            status = 101;
        }
        // _exit skips the exit handlers and stream flushes the child inherited from the test
        // program.
        _exit(status);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A child ended by signal 11, for example, gives 139.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

ProcessResult runExporter(const QStringList& args, const QString& platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (!platform.isEmpty())
        env.insert("QT_QPA_PLATFORM", platform);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PELVORAN_EXPORT_PATH), args);
    ProcessResult run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << "the exporter did not finish";
        process.kill();
        // The killed process is waited for so that it has ended before its QProcess is destroyed;
        // the result keeps exit code -1.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

} // namespace pelvoran::test
