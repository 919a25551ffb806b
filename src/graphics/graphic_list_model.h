// The graphic list window without its widgets: the stored graphics, the
// chosen list of at most eight, its ".Lst" files, the close question and the
// upload's progress mark.
#pragma once

#include "graphics/graphic_list_file.h"
#include "link/send_request.h"
#include "platform/file_chooser.h"
#include "platform/prompter.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace tavolin {

// What the window reads of the lattice store. Reading never writes the
// settings file.
class StoredGraphics {
public:
    virtual ~StoredGraphics() = default;
    // The number of stored graphics (ISNs 1..count).
    virtual int count() const = 0;
    // The 320 x 28 picture of an ISN; a null image when it cannot be read.
    virtual QImage picture(int isn) const = 0;
};

class LatticeStore;

// The lattice store as the window reads it.
class LatticeStoreGraphics : public StoredGraphics {
public:
    explicit LatticeStoreGraphics(const LatticeStore &store) : store_(store) {}
    int count() const override;
    QImage picture(int isn) const override;

private:
    const LatticeStore &store_;
};

// Texts of the window.
inline const QString GraphicListTitle = QStringLiteral("Список графических объектов");
inline const QString GraphicListLimitText = QStringLiteral("Достигнуто максимальное количество графических объектов!");
inline const QString GraphicListDuplicateText =
    QStringLiteral("Выбранная графика уже существует в списке. Вы хотите продублировать ее в списке?");
inline const QString GraphicListChangedText = QStringLiteral("Список был изменен, сохранить?");
inline const QString GraphicListReplaceText =
    QStringLiteral("Заменить пользовательский графический объект в Надписи графическим объектом из текущего списка?");
inline const QString GraphicListSendTitle = QStringLiteral("DI duv AD-evizara ");  // one trailing blank
inline const QString GraphicListFilter = QStringLiteral("List file(*.Lst)");

// The rows of both lists are this size; each list area shows eight of them.
inline constexpr int GraphicRowWidth = 320;
inline constexpr int GraphicRowHeight = 28;
inline constexpr int GraphicRowsShown = 8;

class GraphicListModel {
public:
    // rememberedName: the name the window's file dialogs offer, kept by the
    // opener between openings and never shared with the document dialogs.
    GraphicListModel(StoredGraphics &store, Prompter &prompter, FileChooser &chooser, QString &rememberedName);

    // --- state ---
    int StoredCount = 0;   // read once by Load
    int SourceIndex = 0;   // ISN of the selected stored row, 0 when none
    int ChosenIndex = 0;   // 1-based selected chosen row, 0 when none
    QString SavedListText; // the list as last saved or opened
    int ChosenCount() const { return int(chosen_.size()); }
    const QList<int> &chosen() const { return chosen_; }
    QString ListText() const { return graphicListText(chosen_); }
    bool unsaved() const { return ListText() != SavedListText; }

    // Row pictures: stored row i (1..StoredCount) and chosen row k (1..n).
    QImage storedPicture(int isn) const;
    QImage chosenPicture(int k) const;

    // --- buttons ---
    bool addEnabled = false;     // ">>>"
    bool deleteEnabled = false;  // "Удалить"
    bool saveEnabled = false;    // "Сохранить"
    bool sendEnabled() const { return !uploading_; }
    // While the list is being sent the list commands are ignored, so the rows
    // stay as the upload took them.
    bool uploading() const { return uploading_; }
    // The chosen row the progress mark points at (1..n), 0 when hidden.
    int progressRow() const { return progressRow_; }

    // --- left list scrolling, by whole rows ---
    int scrollMaximum() const { return StoredCount > GraphicRowsShown ? StoredCount - GraphicRowsShown : 0; }
    int scrollValue() const { return scrollValue_; }
    void Scroll(int value);

    // --- commands ---
    void Load();
    void SelectStored(int isn);
    // Adds a stored graphic: refused past eight, asks before a duplicate.
    void AddEntry(int isn);
    // ">>>": the selected stored graphic.
    void addSelected();
    void SelectChosen(int k);
    void DeleteEntry();
    void ClearList();
    // Reads a chosen file; the list changes only when the whole file was
    // read. A refused file is named with its reason.
    void OpenList();
    // True when the list was written.
    bool SaveList();
    // Asks to replace the signs' graphics and hands the list to the link.
    void SendList();
    // The close button and the title bar: true when the window may close
    // (nothing unsaved, No, or a save that happened).
    bool CloseWindow();

    // --- the upload ---
    // Raises the graphic list request with these graphics (the chosen rows'
    // pictures, in list order) and shows the send window; returns when the
    // send window has closed. Not set: nothing can be sent.
    std::function<void(const QList<QImage> &pictures)> sendGraphics;
    // Sends through the program's send window, shown over owner.
    void connectSendWindow(SendWindowOpener &opener, QWidget *owner);
    // Called by the link while it sends: row k (1..n) is being sent.
    void graphicSending(int k);
    // Called when every graphic was sent (before "Готово!") and again when
    // the send window has closed, sent or not; the window is usable again.
    void uploadEnded();

    // Anything shown changed (the widget repaints).
    std::function<void()> changed;

private:
    void notifyChanged();
    QString chooseFile(bool save);

    StoredGraphics &store_;
    Prompter &prompter_;
    FileChooser &chooser_;
    QString &rememberedName_;
    mutable QList<QImage> stored_;   // index isn - 1, read when first shown
    QList<int> chosen_;
    QList<QImage> chosenPictures_;
    int scrollValue_ = 0;
    bool uploading_ = false;
    int progressRow_ = 0;
};

} // namespace tavolin
