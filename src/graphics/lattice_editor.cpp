// The lattice editor's commands over the grid model and the store.
#include "graphics/lattice_editor.h"

#include "document/caret_blink.h"
#include "graphics/lattice_store.h"
#include "platform/prompter.h"
#include "settings/settings_file.h"
#include "settings/settings_layout.h"

namespace tavolin {

namespace {
// The number dialog counts with 1 when nothing is stored.
const ini::IntSetting TotalForNumberDialog{ini::Lattic, ini::TotalLM.key, 1, 0, MaxLatticeCount};
} // namespace

LatticeEditor::LatticeEditor(LatticeStore &store, Prompter &prompter, CaretBlink *blink, QObject *parent)
    : QObject(parent), store_(store), prompter_(prompter), blink_(blink)
{
}

void LatticeEditor::load()
{
    if (blink_)
        blink_->setInterval(HideInterval);
    // The state of a fresh opening: pen up, swatch 0, a blank new graphic.
    swatch_ = 0;
    grid.DotFillColor = LatticePalette[0];
    grid.FillDot = 1;
    grid.clear();
    const int t = store_.count();
    grid.TotalLM = t;
    isn_ = t + 1;
    total_ = t;
    editItems_ = t > 0;
    emit changed();
}

void LatticeEditor::unload()
{
    if (blink_)
        blink_->setInterval(BlinkInterval);
}

void LatticeEditor::pickSwatch(int index)
{
    if (index < 0 || index >= int(LatticePalette.size()))
        return;
    swatch_ = index;
    grid.DotFillColor = LatticePalette[index];
    emit changed();
}

void LatticeEditor::startNew()
{
    const int t = store_.count();
    grid.TotalLM = t;
    isn_ = t + 1;
    total_ = t;
    grid.NewDot();
}

void LatticeEditor::newLattice()
{
    startNew();
    emit changed();
}

void LatticeEditor::deleteLattice()
{
    if (prompter_.ask(DeleteLatticeQuestion, LatticeHintTitle, Prompter::Buttons::YesNo, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    if (isn_ > total_)
        return;  // the new graphic was never saved
    QString error;
    if (!store_.deleteLattice(isn_, total_, &error)) {
        showError(QStringLiteral("Не удалось удалить графический объект %1:\n%2").arg(isn_).arg(error));
        return;
    }
    // Reopen in place: the window becomes what a fresh opening shows.
    load();
}

void LatticeEditor::clearAll()
{
    if (prompter_.ask(ClearAllQuestion, LatticeHintTitle, Prompter::Buttons::YesNo, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    QString error;
    if (!store_.clearAllLattices(&error)) {
        showError(QStringLiteral("Не удалось удалить графические объекты:\n%1").arg(error));
        return;
    }
    load();
}

void LatticeEditor::mouseDown(int button, int x, int y)
{
    grid.mouseDown(button, x, y);
    editItems_ = true;
    emit changed();
}

void LatticeEditor::mouseMove(int buttons, int x, int y)
{
    if (grid.FillDot != 0)
        return;
    grid.mouseMove(buttons, x, y);
    emit changed();
}

bool LatticeEditor::mouseUp()
{
    grid.mouseUp();
    int t = total_;
    QString error;
    const bool saved = store_.saveLattice(isn_, t, grid.picture(), &error);
    if (saved)
        total_ = t;
    emit changed();
    if (!saved)
        showError(QStringLiteral("Не удалось сохранить графический объект %1:\n%2").arg(isn_).arg(error));
    return saved;
}

void LatticeEditor::keyDown(int keyCode)
{
    const int n = isn_, t = total_;
    int m = 0;
    if ((keyCode == 37 || keyCode == 38) && n > 1)
        m = n - 1;
    else if ((keyCode == 39 || keyCode == 40) && n < t)
        m = n + 1;
    if (m == 0)
        return;
    isn_ = m;
    emit changed();
    view(m);
}

void LatticeEditor::view(int m)
{
    if (!store_.isRecorded(m))
        return;  // nothing recorded: the grid keeps what it shows
    QString error;
    const QImage picture = store_.picture(m, &error);
    if (picture.isNull()) {
        showError(QStringLiteral("Не удалось показать графический объект %1:\n%2").arg(m).arg(error));
        // Black, not the graphic shown before: the next release saves the
        // grid under this number, and must not save another graphic's dots.
        grid.clear();
        emit changed();
        return;
    }
    grid.setPicture(picture);
    emit changed();
}

QString LatticeEditor::editNumberPrompt() const
{
    const int t = store_.settings().read(TotalForNumberDialog);
    return QStringLiteral("Please input the ISN(1---%1 )that you want to edit:").arg(t);
}

bool LatticeEditor::editNumber(const QString &text)
{
    const int t = store_.settings().read(TotalForNumberDialog);
    // The leading digits count; the box takes at most four.
    qint64 v = 0;
    for (QChar ch : text) {
        if (!ch.isDigit() || ch.unicode() > '9' || v > MaxLatticeCount)
            break;
        v = v * 10 + (ch.unicode() - '0');
    }
    if (text.isEmpty() || v <= 0 || v > t)
        return false;
    view(int(v));
    isn_ = int(v);
    emit changed();
    return true;
}

void LatticeEditor::showError(const QString &text)
{
    prompter_.ask(text, LatticeErrorTitle, Prompter::Buttons::Ok, Prompter::Icon::Critical);
}

} // namespace tavolin
