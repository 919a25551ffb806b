// The scripted file chooser's queue and reporting.
#include "support/scripted_file_chooser.h"

namespace tavolin::test {

namespace {
QString kindName(FileChooserCall::Kind kind)
{
    return kind == FileChooserCall::Open ? QStringLiteral("open") : QStringLiteral("save");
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
    return next.path;
}

QString ScriptedFileChooser::problems() const
{
    QStringList all = failures_;
    for (const Queued &q : answers_)
        all.append(QStringLiteral("%1 dialog answer \"%2\" never used").arg(kindName(q.kind), q.path));
    return all.join(QLatin1Char('\n'));
}

} // namespace tavolin::test
