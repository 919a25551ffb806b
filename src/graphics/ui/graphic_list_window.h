// The graphic list window: stored graphics on the left, the chosen list of at
// most eight on the right, its buttons and the upload's progress mark.
#pragma once

#include "graphics/graphic_list_model.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollBar;

namespace tavolin {

class GraphicRows;
class SendWindowOpener;

class GraphicListWindow : public QDialog {
    Q_OBJECT
public:
    // rememberedName: the name the list dialogs offer, kept by the opener.
    // opener: the program's send window; without one nothing can be sent.
    GraphicListWindow(StoredGraphics &store, Prompter &prompter, FileChooser &chooser, QString &rememberedName,
                      SendWindowOpener *opener, QWidget *parent);

    GraphicListModel &model() { return model_; }
    QWidget *storedRows() const;  // Picture1's rows
    QWidget *chosenRows() const;  // Picture2
    QScrollBar *scrollBar() const { return scroll_; }
    QLabel *progressMark() const { return image1_; }
    QPushButton *button(const QString &objectName) const;

    // The close button and the title bar both come here: the window closes
    // only when the list is saved or the user let it go.
    void reject() override;

private:
    void sync();

    GraphicListModel model_;
    GraphicRows *src_ = nullptr;
    GraphicRows *choose_ = nullptr;
    QWidget *picture2_ = nullptr;
    QScrollBar *scroll_ = nullptr;
    QLabel *image1_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *send_ = nullptr;
};

// Opens the window modally over owner, on the data folder's lattice store.
void showGraphicListWindow(QWidget *owner, QString &rememberedName, SendWindowOpener *opener);

} // namespace tavolin
