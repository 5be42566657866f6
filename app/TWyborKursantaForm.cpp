#include "TWyborKursantaForm.h"

#include "Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TWyborKursantaForm::TWyborKursantaForm(MainDB &db, int currentUserId, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_list(new QListWidget(this))
    , m_pinLabel(new QLabel(QStringLiteral("PIN:"), this))
    , m_pin(new QLineEdit(this))
    , m_problem(new QLabel(this))
    , m_choose(new QPushButton(QStringLiteral("WYBIERZ"), this))
{
    setObjectName(QStringLiteral("TWyborKursantaForm"));
    setWindowTitle(QStringLiteral("Wybierz kursanta"));
    setFont(Fonts::Arial(15));
    resize(420, 440);

    auto *heading = new QLabel(QStringLiteral("Wybierz swoje imię i nazwisko:"), this);
    m_list->setObjectName(QStringLiteral("LearnerList"));
    m_pin->setObjectName(QStringLiteral("PinEdit"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(12);
    m_pin->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}")), m_pin));
    m_problem->setObjectName(QStringLiteral("ProblemLabel"));
    m_problem->setStyleSheet(QStringLiteral("color: #c00000"));
    m_problem->setWordWrap(true);
    m_choose->setObjectName(QStringLiteral("ChooseButton"));
    m_choose->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("ANULUJ"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));

    const StoreAnswer<QVector<ChoosableLearner>> learners = LearnerChoice::Visible(m_db);
    m_learners = learners.value;
    for (const ChoosableLearner &learner : m_learners) {
        auto *item = new QListWidgetItem(learner.name, m_list);
        item->setData(Qt::UserRole, learner.id);
        if (learner.id == currentUserId)
            m_list->setCurrentItem(item);
    }
    if (!learners.Ok())
        m_problem->setText(QStringLiteral("Nie można odczytać listy kursantów z bazy danych."));
    else if (m_learners.isEmpty())
        m_problem->setText(QStringLiteral("Szkoła nie wpisała jeszcze kursantów."));

    auto *pinRow = new QHBoxLayout;
    pinRow->addWidget(m_pinLabel);
    pinRow->addWidget(m_pin, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_choose);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(pinRow);
    layout->addWidget(m_problem);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(m_list, &QListWidget::itemActivated, this, [this] { ChooseClick(); });
    connect(m_choose, &QPushButton::clicked, this, &TWyborKursantaForm::ChooseClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SelectionChanged();
    m_list->setFocus();
}

const ChoosableLearner *TWyborKursantaForm::Selected() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_learners.size() ? &m_learners[row] : nullptr;
}

void TWyborKursantaForm::SelectionChanged()
{
    const ChoosableLearner *learner = Selected();
    const bool pin = learner && learner->hasPin;
    m_pinLabel->setEnabled(pin);
    m_pin->setEnabled(pin);
    m_pin->clear();
    m_choose->setEnabled(learner != nullptr);
    if (learner)
        m_problem->clear();
}

void TWyborKursantaForm::ChooseClick()
{
    const ChoosableLearner *learner = Selected();
    if (!learner)
        return;
    switch (LearnerChoice::Check(m_db, learner->id, learner->hasPin ? m_pin->text() : QString())) {
    case LearnerChoice::Verdict::Chosen:
        m_chosen = *learner;
        accept();
        return;
    case LearnerChoice::Verdict::WrongPin:
        m_problem->setText(QStringLiteral("Błędny PIN. Spróbuj jeszcze raz."));
        m_pin->clear();
        m_pin->setFocus();
        return;
    case LearnerChoice::Verdict::Unknown:
        m_problem->setText(QStringLiteral("Tego kursanta nie ma już w bazie danych."));
        return;
    }
}
