#include "Category.h"

#include <array>

namespace {

// Indexes of both tables are the category's index.
constexpr std::array<const char *, Category::Count> kNames{"Podstawowe", "A", "B", "C", "D", "T", "B+A", "C+D", "B+T"};
constexpr std::array<const char *, Category::Count> kCodes{"PO", "A", "B", "C", "D", "T", "B_A", "C_D", "B_T"};

} // namespace

Category Category::FromIndex(int index)
{
    return index >= 0 && index < Count ? Category(index) : Category();
}

QString Category::Name() const
{
    return QString::fromLatin1(kNames[static_cast<std::size_t>(m_index)]);
}

QString Category::Code() const
{
    return QString::fromLatin1(kCodes[static_cast<std::size_t>(m_index)]);
}
