// The insertion commands with the program's clock and tag pictures.
#include "editing/insert_feature.h"

#include "render/tag_pictures.h"

namespace tavolin {

// The clock member is declared before commands, so it is constructed before InsertCommands keeps a
// reference to it.
InsertFeature::InsertFeature(Editor &editor) : commands(editor, clock)
{
    // The picture set is looked up on each call. An index outside the chosen list yields an empty
    // image rather than the black fallback of tagImage.
    commands.tagPicture = [](TagList list, int index) -> QImage {
        const TagPictures &pictures = tagPictures();
        const QVector<QImage> &set = list == TagList::Method ? pictures.picMethod
                                   : list == TagList::Speed  ? pictures.picSpeed
                                                             : pictures.picPause;
        if (index < 0 || index >= set.size())
            return {};
        return set[index];
    };
}

} // namespace tavolin
