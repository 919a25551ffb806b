// The rows of the four picker dialogs.
#include "pickers/picker_table.h"

#include "pickers/picker_pictures.h"

namespace tavolin {

namespace {

// List pickers share the cmdOk and cmdCancel buttons; their picture fields keep defaults, with a
// count of 0 and an empty box.
PickerInfo listPicker(const char *form, const QString &title, PickedElement element, const char *list,
                      const QStringList &items, int initial, bool staysOpen)
{
    PickerInfo p;
    p.formName = QLatin1String(form);
    p.title = title;
    p.element = element;
    p.listName = QLatin1String(list);
    p.items = items;
    p.initialItem = initial;
    p.insertName = QStringLiteral("cmdOk");
    p.closeName = QStringLiteral("cmdCancel");
    p.insertCaption = QStringLiteral("Вставить");
    p.closeCaption = QStringLiteral("ОТМЕНА");
    p.staysOpen = staysOpen;
    return p;
}

// items stays empty, so isList() is false and the picture fields apply; staysOpen keeps its
// default, true.
PickerInfo picturePicker(const char *form, const QString &title, PickedElement element, const char *pictures,
                         int count, QSize box, const QString &label)
{
    PickerInfo p;
    p.formName = QLatin1String(form);
    p.title = title;
    p.element = element;
    p.pictureName = QLatin1String(pictures);
    p.pictureCount = count;
    p.box = box;
    p.label = label;
    p.insertName = QStringLiteral("cmdInsert");
    p.closeName = QStringLiteral("cmdClose");
    p.insertCaption = QStringLiteral("Вставить");
    p.closeCaption = QStringLiteral("Закрыть");
    return p;
}

// Rows are appended in PickerId order, Cartoon, Beep, BitMap, Symbol, because pickerInfo indexes
// the table by int(id); reordering them would give each dialog another's row.
QVector<PickerInfo> buildTable()
{
    QVector<PickerInfo> t;
    // Initial item 7 is the last of the eight entries.
    t << listPicker("frmCartoon", QStringLiteral("Рисунок"), PickedElement::Cartoon, "lstCartoon",
                    {QStringLiteral("С РОЖДЕСТВОМ"), QStringLiteral("С НОВЫМ ГОДОМ"),
                     QStringLiteral("С ЧЕТВЕРТЫМ ИЮЛЯ"), QStringLiteral("С ПАСХОЙ"),
                     QStringLiteral("С ДНЕМ ВСЕХ СВЯТЫХ"), QStringLiteral("ВОДИТЕЛЬ, НЕ ПЕЙ ЗА РУЛЕМ"),
                     QStringLiteral("НЕ КУРИТЬ"), QStringLiteral("ДОБРО ПОЖАЛОВАТЬ")},
                    7, true);
    PickerInfo beep = listPicker("frmBeep", QStringLiteral("Звуковой сигнал"), PickedElement::Beep, "lstBeep",
                                 {QStringLiteral("Звуковой сигнал один"), QStringLiteral("Звуковой сигнал два"),
                                  QStringLiteral("Звуковой сигнал три")},
                                 0, false);
    // Only the beep list gets its own font size; every other row keeps 0, the dialog's own size.
    beep.listFontPoints = 12;
    t << beep;
    t << picturePicker("frmBitMap", QStringLiteral("Заранее определить битовую карту"), PickedElement::BitMap,
                       "picBitmap", BitMapCount, BitMapBox, QStringLiteral("Выберите битовую карту для вставки:"));
    t << picturePicker("frmSymbol", QStringLiteral("Заранее определить символы"), PickedElement::Symbol,
                       "picSymbol", SymbolCount, SymbolBox, QStringLiteral("Выберите символ для вставки:"));
    return t;
}

} // namespace

const PickerInfo &pickerInfo(PickerId id)
{
    // Built once, on the first call, and shared by later calls; id must be one of the four enum
    // values, each matching a row.
    static const QVector<PickerInfo> table = buildTable();
    return table[int(id)];
}

} // namespace tavolin
