#pragma once

// Every screen the main window can host. Screens open each other by id through the main
// window, which asks the program's screen catalogue for the class; so no screen names a
// screen class of another part of the program.
enum class ScreenId {
    MainMenu,    // the main menu
    ExamStart,   // the exam start screen
    Exam,        // the exam screen
    LearnMenu,   // the learning menu
    SectionMenu, // the learning section menu
    Learn,       // the learning screen
    // Today's exam form: its start screen, the exam screen, the result with its review.
    Exam32Start,
    Exam32,
    Exam32Result,
    Progress, // "Postępy", the learner's progress
};

inline constexpr ScreenId AllScreenIds[] = {
    ScreenId::MainMenu, ScreenId::ExamStart,   ScreenId::Exam,   ScreenId::LearnMenu,    ScreenId::SectionMenu,
    ScreenId::Learn,    ScreenId::Exam32Start, ScreenId::Exam32, ScreenId::Exam32Result, ScreenId::Progress};
