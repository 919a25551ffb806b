// Watching a window for its first paint.
#include "app/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tavolin {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget *window, std::function<void()> work) : QObject(window), work_(std::move(work)) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !fired_) {
            fired_ = true;
            // Queued: the children finish painting and the picture is flushed first.
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
    bool fired_ = false;
};

} // namespace

void runAfterFirstPaint(QWidget *window, std::function<void()> work)
{
    window->installEventFilter(new FirstPaintWatch(window, std::move(work)));
}

} // namespace tavolin
