#include "ControlTable.h"

#include "FlatButton.h"
#include "FramedLabel.h"

#include <QLabel>

namespace {

template <class Control>
Control *Placed(Control *control, const ControlRow &row)
{
    control->setObjectName(row.name);
    control->setFont(row.font);
    control->setGeometry(row.place);
    return control;
}

} // namespace

QLabel *ControlTable::Label(const ControlRow &row, Qt::Alignment alignment, bool wordWrap) const
{
    auto *label = Placed(new QLabel(row.text, m_screen), row);
    label->setAlignment(alignment);
    label->setWordWrap(wordWrap);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

FlatButton *ControlTable::Button(const ControlRow &row) const
{
    return Placed(new FlatButton(row.text, m_screen), row);
}

FramedLabel *ControlTable::Framed(const ControlRow &row, Qt::Alignment alignment) const
{
    auto *label = Placed(new FramedLabel(row.text, m_screen), row);
    label->setAlignment(alignment);
    return label;
}
