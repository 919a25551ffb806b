// Doubles for the main window tests: document commands that record their
// calls, and hooks that record which feature a command reached.
#pragma once

#include "app/main_controller.h"
#include "document/document_commands.h"

#include <QStringList>

namespace tavolin::test {

// The fake records each command's name in calls, in call order, and changes only the document
// flags the tests look at.
class FakeDocumentCommands : public DocumentCommands {
public:
    explicit FakeDocumentCommands(Document &doc) : doc_(doc) {}

    void newDocument() override { calls << QStringLiteral("new"); }
    // FileLoaded is cleared first, so with openLoads false the document looks as if nothing was
    // loaded. With openLoads true the fake takes openPath as its file name and marks the document
    // loaded and saved.
    void open() override
    {
        calls << QStringLiteral("open");
        doc_.FileLoaded = false;
        if (openLoads) {
            fileName_ = openPath;
            doc_.FileLoaded = true;
            doc_.Saved = true;
        }
    }
    // Saved is set only when saveSucceeds is true.
    bool save() override
    {
        calls << QStringLiteral("save");
        if (saveSucceeds)
            doc_.Saved = true;
        return saveSucceeds;
    }
    // saveAs records the call and returns saveSucceeds, but changes neither Saved nor fileName_.
    bool saveAs() override
    {
        calls << QStringLiteral("saveAs");
        return saveSucceeds;
    }
    void clear() override { calls << QStringLiteral("clear"); }
    QString fileName() const override { return fileName_; }

    QStringList calls;
    bool saveSucceeds = true;
    bool openLoads = true;
    QString openPath = QStringLiteral("/tmp/doc.MSG");
    // fileName_ is public, so a test can set the name fileName() reports without calling open.
    QString fileName_;

private:
    Document &doc_;
};

// Sets every hook to a recorder that appends its name to `calls`.
inline void recordAllHooks(MainHooks &h, QStringList &calls)
{
    // rec makes a recorder for one fixed name. Every lambda holds calls by reference, so calls
    // must outlive the hooks.
    auto rec = [&calls](const char *name) { return [&calls, name] { calls << QLatin1String(name); }; };
    // Hooks that take arguments record them in the text, e.g. "keyDown 65 1".
    h.keyDown = [&calls](int key, int shift) { calls << QStringLiteral("keyDown %1 %2").arg(key).arg(shift); };
    h.key = [&calls](const QKeyEvent &) { calls << QStringLiteral("key"); };
    // The second argument is ignored; the button and position are recorded as "mouseDown b x y".
    h.mouseDown = [&calls](int b, int, int x, int y) { calls << QStringLiteral("mouseDown %1 %2 %3").arg(b).arg(x).arg(y); };
    h.fileLabelMouseDown = [&calls](int k, int b) { calls << QStringLiteral("label %1 %2").arg(k).arg(b); };
    h.deleteMessageFile = rec("deleteMessageFile");
    h.combineMessageFile = rec("combineMessageFile");
    // The attribute list is recorded as its int value, followed by the index.
    h.insertAttribute = [&calls](AttributeList l, int i) { calls << QStringLiteral("insertAttribute %1 %2").arg(int(l)).arg(i); };
    h.insertTime = rec("insertTime");
    h.insertDate = rec("insertDate");
    h.showBeepPicker = rec("beepPicker");
    h.showSymbolPicker = rec("symbolPicker");
    h.showBitMapPicker = rec("bitMapPicker");
    h.showExtendCharPicker = rec("extendCharPicker");
    h.showCartoonPicker = rec("cartoonPicker");
    h.showUserBitMapPicker = rec("userBitMapPicker");
    h.showLatticeEditor = rec("latticeEditor");
    h.showSendWindow = rec("sendWindow");
    h.sendSetTime = rec("sendSetTime");
    h.sendHourlyChime = [&calls](bool on) { calls << (on ? QStringLiteral("chime on") : QStringLiteral("chime off")); };
    h.sendTest = rec("sendTest");
    h.showWorkTime = rec("workTime");
    h.showAlarm = rec("alarm");
    h.showSchedule = rec("schedule");
    h.showSpecial = rec("special");
}

} // namespace tavolin::test
