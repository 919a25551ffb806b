// What the File command tests share: a controller with scripted dialogs, a
// three-file fixture document, and small file helpers.
#pragma once

#include "document/document_files.h"
#include "scripted_dialogs.h"
#include "support/fixture_builder.h"

#include <QFile>

namespace tavolin::test {

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;

inline const QString SaveQuestion = QStringLiteral("Текущий файл был изменен, сохранить?");
inline const QString Hint = QStringLiteral("Подсказка");

// Three message files over 12 display lines: typed Latin and Cyrillic, a
// blank, a wrapped line, tags, graphics, a time field, an extended character.
inline void buildThreeFiles(Document &d)
{
    FixtureBuilder b(d);
    b.type("Hello").type(QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")).type(" ").element(CodeMethod, 3).paraEnd();
    b.color(4).type("abcdefghijklmnopqrstuvwxyz0123456789").paraEnd();  // wraps onto a second line
    b.element(CodeUserBitMap, 2).element(CodeSymbol, 7).element(CodeTime24).newFile();
    b.font(5).type("W").font(1).element(CodeExtendChar, 12).font(2).paraEnd().paraEnd().paraEnd();
    b.element(CodeBitMap, 1).element(CodeSpeed, 4).newFile();
    b.type("z").paraEnd().paraEnd().paraEnd().type("end");
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// One controller with its scripted dialogs around a document.
struct Rig {
    Document doc;
    ScriptPrompter prompter;
    ScriptChooser chooser;
    DocumentFiles files{doc, prompter, chooser};
};


} // namespace tavolin::test
