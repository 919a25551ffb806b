// The editing feature's parts, built in the order they depend on each other.
#include "editing/ui/editing_feature.h"

#include "editing/ui/key_translation.h"

namespace tavolin {

EditingFeature::EditingFeature(Document &doc, Prompter &prompter)
    : glyphs(doc), editor(doc, glyphs, beeper, prompter)
{
}

void EditingFeature::key(const QKeyEvent &event) { deliverKey(editor, event); }

} // namespace tavolin
