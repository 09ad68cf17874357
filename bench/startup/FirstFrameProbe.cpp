// Linked into the start-up benchmark's programs only: ends the process as soon as the first
// window has painted its first frame and the window system has received it.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

namespace {

class FirstFrameProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window itself gets no paint event when its children cover it (a scroll area's
        // viewport does), so the first paint of any widget in it marks the frame.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the rest of the window paints and the frame is flushed before it runs.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    QGuiApplication::sync();  // the window system has taken the frame
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

void InstallFirstFrameProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrameProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
