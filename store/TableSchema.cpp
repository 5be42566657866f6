#include "TableSchema.h"

const FieldDefinition *TableSchema::Field(const QString &fieldName) const
{
    for (const FieldDefinition &field : fields) {
        if (field.name == fieldName)
            return &field;
    }
    return nullptr;
}

const TableSchema &TableSchema::Uzytkownicy()
{
    static const TableSchema schema{QStringLiteral("uzytkownicy"),
                                    {{QStringLiteral("id"), FieldType::AutoIncrement},
                                     {QStringLiteral("imie"), FieldType::Text, 50, QStringLiteral("Imię")},
                                     {QStringLiteral("nazwisko"), FieldType::Text, 70, QStringLiteral("Nazwisko")},
                                     {QStringLiteral("pesel"), FieldType::Text, 11, QStringLiteral("PESEL")},
                                     {QStringLiteral("rejestr"), FieldType::Text, 30, QStringLiteral("Nr rejestru")},
                                     {QStringLiteral("data_zalozenia"), FieldType::Date},
                                     {QStringLiteral("widoczny"), FieldType::FixedText, 3}},
                                    {QStringLiteral("nazwisko"), QStringLiteral("imie")},
                                    {}};
    return schema;
}

const TableSchema &TableSchema::Nauka()
{
    static const TableSchema schema{QStringLiteral("nauka"),
                                    {{QStringLiteral("id"), FieldType::AutoIncrement},
                                     {QStringLiteral("user_id"), FieldType::Integer},
                                     {QStringLiteral("zestaw"), FieldType::Text, 100},
                                     {QStringLiteral("pytanie"), FieldType::Integer}},
                                    {QStringLiteral("user_id")},
                                    QStringLiteral("user_id")};
    return schema;
}

const TableSchema &TableSchema::Egzamin()
{
    static const TableSchema schema{QStringLiteral("egzamin"),
                                    {{QStringLiteral("id"), FieldType::AutoIncrement},
                                     {QStringLiteral("user_id"), FieldType::Integer},
                                     {QStringLiteral("kategoria"), FieldType::Integer},
                                     {QStringLiteral("zestaw"), FieldType::Integer}},
                                    {QStringLiteral("user_id")},
                                    QStringLiteral("user_id")};
    return schema;
}

const TableSchema &TableSchema::Config()
{
    // The stored key is not one of the fields the program uses; it only orders the rows.
    static const TableSchema schema{QStringLiteral("config"),
                                    {{QStringLiteral("egzamin_str"), FieldType::Text, 30},
                                     {QStringLiteral("egzamin_id"), FieldType::Integer},
                                     {QStringLiteral("wydruk"), FieldType::FixedText, 3}},
                                    {},
                                    {}};
    return schema;
}

const TableSchema &TableSchema::ListaEgzaminow()
{
    static const TableSchema schema{
        QStringLiteral("lista_egzaminow"),
        {{QStringLiteral("id"), FieldType::AutoIncrement, 0, QStringLiteral("Numer ID")},
         {QStringLiteral("data"), FieldType::Date, 0, QStringLiteral("Data")},
         {QStringLiteral("godzina"), FieldType::Time, 0, QStringLiteral("Godzina")},
         {QStringLiteral("nazwa"), FieldType::Text, 30, QStringLiteral("Nazwa")},
         {QStringLiteral("uczestnikow"), FieldType::Integer, 0, QStringLiteral("Uczestników")}},
        {QStringLiteral("data"), QStringLiteral("godzina"), QStringLiteral("nazwa")},
        {}};
    return schema;
}

const TableSchema &TableSchema::Wyniki()
{
    static const TableSchema schema{QStringLiteral("wyniki"),
                                    {{QStringLiteral("id"), FieldType::AutoIncrement},
                                     {QStringLiteral("egzamin_id"), FieldType::Integer},
                                     {QStringLiteral("user_id"), FieldType::Integer},
                                     {QStringLiteral("data_godz"), FieldType::DateTime},
                                     {QStringLiteral("wynik"), FieldType::Memo}},
                                    {QStringLiteral("egzamin_id")},
                                    QStringLiteral("egzamin_id")};
    return schema;
}
