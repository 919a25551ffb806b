// The scripted file chooser's queue and reporting.
#include "support/scripted_file_chooser.h"

#include <QDir>
#include <QRegularExpression>

namespace tavolin::test {

namespace {
QString kindName(FileChooserCall::Kind kind)
{
    return kind == FileChooserCall::Open ? QStringLiteral("open") : QStringLiteral("save");
}

// The patterns Qt's file dialog shows for a filter text: the first filter of
// a ";;" list, the text between its parentheses (or all of it), split at
// blanks.
QStringList shownPatterns(const QString &filter)
{
    QString first = filter.section(QStringLiteral(";;"), 0, 0);
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    if (const QRegularExpressionMatch m = inParentheses.match(first); m.hasMatch())
        first = m.captured(1);
    return first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

QString ScriptedFileChooser::take(FileChooserCall::Kind kind, const FileRequest &request)
{
    requests_.append({kind, request});
    if (answers_.isEmpty()) {
        failures_.append(QStringLiteral("unexpected %1 dialog \"%2\"").arg(kindName(kind), request.title));
        return {};
    }
    const Queued next = answers_.takeFirst();
    if (next.kind != kind) {
        failures_.append(QStringLiteral("%1 dialog \"%2\" shown where a %3 dialog was expected")
                             .arg(kindName(kind), request.title, kindName(next.kind)));
        return {};
    }
    if (next.folder.isEmpty())
        return next.path;
    // Qt's own dialog matches the patterns without regard to case, as QDir does.
    const QStringList shown = QDir(next.folder).entryList(shownPatterns(request.filter), QDir::Files);
    if (!shown.contains(next.path)) {
        failures_.append(QStringLiteral("open dialog \"%1\" with filter \"%2\" does not show %3 (it shows: %4)")
                             .arg(request.title, request.filter, next.path, shown.join(QStringLiteral(", "))));
        return {};
    }
    return QDir(next.folder).filePath(next.path);
}

QString ScriptedFileChooser::problems() const
{
    QStringList all = failures_;
    for (const Queued &q : answers_)
        all.append(QStringLiteral("%1 dialog answer \"%2\" never used").arg(kindName(q.kind), q.path));
    return all.join(QLatin1Char('\n'));
}

} // namespace tavolin::test
