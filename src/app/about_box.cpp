// About box layout and its web link (kept hidden, like its frame lines).
#include "app/about_box.h"

#include "app/toolbar_icons.h"
#include "platform/ui/window_keys.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace tavolin {

namespace {
// Twips to pixels.
constexpr int px(int twips) { return twips / 15; }
} // namespace

// Sizes are given in twips and turned into pixels by px, which divides by 15 and drops the
// remainder. For example, 4695 by 2145 twips becomes a fixed 313 by 143 pixels.
AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tavolin"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The dialog is not deleted when closed, so its owner keeps the object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(px(4695), px(2145));
    // Mouse tracking on the dialog and the link sends MouseMove without a pressed button. The
    // filter installed here then sees every move.
    setMouseTracking(true);
    installEventFilter(this);

    auto *picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(px(120), px(360), px(495), px(495));
    picture1->setPixmap(QPixmap::fromImage(programIcon(px(495))));

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setGeometry(px(3600), px(960), px(855), px(375));
    ok->setFont(QFont(QStringLiteral("Tahoma"), 12));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    label3_ = new QLabel(QStringLiteral("tavolin.example"), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setGeometry(px(120), px(1320), px(4455), px(495));
    QFont linkFont(QStringLiteral("Arial"));
    linkFont.setPointSizeF(20.25);
    linkFont.setItalic(true);
    linkFont.setUnderline(true);
    label3_->setFont(linkFont);
    label3_->setAlignment(Qt::AlignCenter);
    label3_->setAutoFillBackground(true);
    label3_->setMouseTracking(true);
    label3_->installEventFilter(this);
    // The link starts hidden, and so do its four frame lines below.
    label3_->hide();

    // Top, left (light) and bottom, right (dark) lines around the link.
    const QRect frame(px(120), px(1320), px(4560) - px(120), px(1800) - px(1320));
    // The frame is 8,88 to 303,119 in pixels. QRect's bottom() and right() are the last pixel
    // rows, so the lines lie inside the rectangle.
    const QRect geo[4] = {QRect(frame.left(), frame.top(), frame.width(), 1),
                          QRect(frame.left(), frame.top(), 1, frame.height()),
                          QRect(frame.left(), frame.bottom(), frame.width(), 1),
                          QRect(frame.right(), frame.top(), 1, frame.height())};
    for (int i = 0; i < 4; ++i) {
        lines_[i] = new QFrame(this);
        lines_[i]->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        lines_[i]->setGeometry(geo[i]);
        lines_[i]->setAutoFillBackground(true);
        QPalette pal = lines_[i]->palette();
        pal.setColor(QPalette::Window, i < 2 ? QColor(255, 255, 192) : QColor(0, 0, 128));
        lines_[i]->setPalette(pal);
        lines_[i]->hide();
    }
    // Applies the plain colours once, since the constructor does not set the label's palette.
    setLinkHot(false);
    useWindowKeys(*this);
}

void AboutBox::setLinkHot(bool hot)
{
    hot_ = hot;
    // The frame lines show only while the link is hot.
    for (QFrame *line : lines_)
        line->setVisible(hot);
    QPalette pal = label3_->palette();
    pal.setColor(QPalette::WindowText, hot ? Qt::white : Qt::black);
    // When plain, the background matches the dialog's inactive window colour, so the label blends
    // in when not hot.
    pal.setColor(QPalette::Window, hot ? QColor(99, 165, 254) : palette().color(QPalette::Inactive, QPalette::Window));
    label3_->setPalette(pal);
    label3_->update();
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // Any move over the dialog or the link sets the hot state, true only when the move came from
    // the link. Leaving the link onto the dialog turns it off.
    if (event->type() == QEvent::MouseMove)
        setLinkHot(watched == label3_);
    else if (watched == label3_ && event->type() == QEvent::MouseButtonRelease)
        QDesktopServices::openUrl(QUrl(AboutLinkUrl));
    // Events always pass on to QDialog, so nothing the filter sees is consumed.
    return QDialog::eventFilter(watched, event);
}

} // namespace tavolin
