// Opens the picker dialogs modally over the main window and keeps a hidden
// dialog for its next opening; an unloaded one starts afresh.
#pragma once

#include "pickers/ui/picker_dialog.h"

#include <array>
#include <functional>
#include <QPointer>

class QWidget;

namespace tavolin {

class PickerHost {
public:
    PickerHost(Editor &editor, QWidget *owner);
    ~PickerHost();

    // Runs after every insertion (the main window refreshes).
    std::function<void()> inserted;
    // Called with the dialog just before it is shown, for tests that answer it.
    std::function<void(PickerDialog &)> aboutToShow;

    // Shows the dialog modally and returns when it is hidden or unloaded.
    void show(PickerId id);
    // The loaded dialog, or null when it is unloaded.
    PickerDialog *loaded(PickerId id) const { return dialogs_[int(id)].data(); }

private:
    Editor &editor_;
    QWidget *owner_;
    // Owned here; the owner window may also delete them when it goes first.
    std::array<QPointer<PickerDialog>, PickerCount> dialogs_;
};

} // namespace tavolin
