// Loading, showing and unloading the picker dialogs.
#include "pickers/ui/picker_host.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavolin {

PickerHost::PickerHost(Editor &editor, QWidget *owner) : editor_(editor), owner_(owner) {}

PickerHost::~PickerHost()
{
    for (QPointer<PickerDialog> &d : dialogs_)
        delete d.data();
}

void PickerHost::show(PickerId id)
{
    QPointer<PickerDialog> &slot = dialogs_[int(id)];
    if (!slot) {
        slot = new PickerDialog(id, editor_, owner_);
        slot->inserted = [this] {
            if (inserted)
                inserted();
        };
    }
    PickerDialog &dialog = *slot;
    // Centred on the screen, as the other dialogs of the program open.
    if (const QScreen *screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    if (aboutToShow)
        aboutToShow(dialog);
    dialog.exec();
    if (slot && dialog.unloaded())
        delete slot.data();
}

} // namespace tavolin
