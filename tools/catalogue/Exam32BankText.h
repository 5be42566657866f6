#pragma once

#include "CatalogueQuestion.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// The text of the bank of today's exam form (pytania.txt, UTF-8): a header block, then one
// block of key=value lines per question. A value is one line: a line break is written "\n"
// and a backslash "\\".
namespace Exam32BankText {

// A value as one line of the bank.
QString Escaped(const QString &value);

// The bank of the catalogue's questions (source "catalogue"). Each question's media is the
// file name mediaName gives for it (empty: none).
QByteArray Write(const QString &title, const std::vector<CatalogueQuestion> &questions,
                 const std::function<QString(const CatalogueQuestion &)> &mediaName);

} // namespace Exam32BankText
