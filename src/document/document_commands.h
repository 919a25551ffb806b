// The document file commands as the main window's menus, toolbar, exit path
// and send commands call them.
#pragma once

#include <QString>

namespace tavolin {

// Asked before the document is discarded (exit, New, Open) while it is unsaved.
inline const QString SaveQuestionText = QStringLiteral("Текущий файл был изменен, сохранить?");

class DocumentCommands {
public:
    virtual ~DocumentCommands() = default;

    // "Новый": asks to save an unsaved document, then starts an edited empty one.
    virtual void newDocument() = 0;
    // "Открыть": asks to save first while Saved is false (callers that dealt
    // with saving set Saved first); sets FileLoaded when a document was read.
    virtual void open() = 0;
    // "Сохранить": true only when the document was written (a cancelled
    // dialog or a failed write gives false).
    virtual bool save() = 0;
    // "Сохранить как": save that always asks for the name.
    virtual bool saveAs() = 0;
    // "Очистить": asks, then empties the document.
    virtual void clear() = 0;
    // The path of the last document dialog or save (FileName).
    virtual QString fileName() const = 0;
};

} // namespace tavolin
