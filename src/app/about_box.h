// The About box.
#pragma once

#include <QDialog>

class QLabel;
class QFrame;

namespace tavolin {

inline const QString AboutLinkUrl = QStringLiteral("https://tavolin.example/");

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent);

    // The link's look while the pointer is over it, or plain.
    void setLinkHot(bool hot);
    bool linkHot() const { return hot_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label3_ = nullptr;
    QFrame *lines_[4] = {};
    bool hot_ = false;
};

} // namespace tavolin
