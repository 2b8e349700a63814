// The main function of the widget tests: one QApplication for all tests,
// on the offscreen platform unless another is asked for.
#include <QTimer>

#include "WidgetTest.h"

void WhenIdle(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        poll.stop();
        act(w);
        w->close();
    });
    poll.start();
    open();
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
