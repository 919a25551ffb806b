// Graphic lists and their ".Lst" files: the list text "3;1;5;" and the one
// quoted line that holds it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavolin {

class Prompter;

// A list uploads into the signs' graphic positions "A".."H".
inline constexpr int GraphicListLimit = 8;

// Each number in decimal followed by ";": {3, 1, 5} is "3;1;5;", the empty
// list the empty text.
QString graphicListText(const QList<int> &isns);

// The whole file: a double quote, the list text, a double quote, CR LF.
QByteArray graphicListFileBytes(const QList<int> &isns);

// What reading a list file gave.
struct GraphicListRead {
    bool ok = false;
    QList<int> isns;   // the entries kept, in file order
    int cut = 0;       // entries past the eighth, left out
    QString error;     // why the file was refused (when !ok)
};

// The text between the two double quotes of the first line (CR LF, LF or CR
// ends it), split at ";"; the text after the last ";" is not an entry, as
// every writer ends each entry with ";". Only the first eight entries are
// kept; each kept entry must be a graphic number 1..storedCount, or the whole
// file is refused: a list that silently lost an entry would move every later
// graphic to another position on the signs.
GraphicListRead parseGraphicList(const QByteArray &bytes, int storedCount);

// The notice shown when a list file held more entries than a list keeps.
QString graphicListCutNotice(int cut);

// Tells the user that a list file was refused, naming the file and the
// reason: every window that reads list files says it the same way.
void tellGraphicListRefused(Prompter &prompter, const QString &path, const QString &reason);

// Reads and parses the file; a file that cannot be read is refused with the
// reason. Reads nothing else.
GraphicListRead readGraphicListFile(const QString &path, int storedCount);

// Writes the file in one step (a temporary file renamed over it), so a failed
// save, a full disk among others, leaves the previous file as it was and
// says why.
bool writeGraphicListFile(const QString &path, const QList<int> &isns, QString *error);

} // namespace tavolin
