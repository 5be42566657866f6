#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

enum class FieldType { AutoIncrement, Integer, Text, FixedText, Date, Time, DateTime, Memo };

struct FieldDefinition
{
    FieldDefinition(QString fieldName, FieldType fieldType, int characters = 0, QString fieldCaption = {})
        : name(std::move(fieldName))
        , type(fieldType)
        , size(characters)
        , caption(std::move(fieldCaption))
    {}

    QString name;
    FieldType type;
    int size = 0;    // characters, for Text and FixedText
    QString caption; // the field's Polish caption where it is shown to people; empty when it has none
};

// One stored table as the program sees it: the fields it exposes, the order it is browsed
// in and, for a detail, the field that links it to its master's id.
struct TableSchema
{
    QString name;
    QVector<FieldDefinition> fields;
    QStringList order;   // index order; the key breaks ties
    QString masterField; // empty for a table with no master
    QString key = QStringLiteral("id");

    const FieldDefinition *Field(const QString &fieldName) const;

    static const TableSchema &Uzytkownicy();
    static const TableSchema &Nauka();
    static const TableSchema &Egzamin();
    static const TableSchema &Config();
    static const TableSchema &ListaEgzaminow();
    static const TableSchema &Wyniki();
};
