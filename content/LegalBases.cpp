#include "LegalBases.h"

LegalBases LegalBases::Read(IniDocument bases)
{
    LegalBases read;
    read.m_bases = std::move(bases);
    return read;
}

LegalBases LegalBases::ReadFile(const QString &path)
{
    return Read(IniDocument::FromFile(path));
}

QString LegalBases::Of(const QString &question) const
{
    return m_bases.ReadString(QStringLiteral("Podstawy"), QStringLiteral("Podst") + question);
}
