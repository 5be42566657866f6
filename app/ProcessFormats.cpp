#include "ProcessFormats.h"

#include <QLocale>

namespace ProcessFormats {

void Apply()
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

} // namespace ProcessFormats
