#pragma once

#include <QSize>
#include <QString>

#include <optional>

// How much larger than designed the program draws its windows, from the setting Display/Scale
// of the installation: "1" (the default) as designed, a number from 0.5 to 4, or "auto" to fit
// the designed 788 x 524 screens under the banner into the monitor's free area. Anything else
// counts as 1. The factor becomes Qt's QT_SCALE_FACTOR, which only an application made after
// it is set obeys: RunProgram makes the application again when the factor is not 1.
class DisplayScale
{
public:
    static constexpr double Smallest = 0.5;
    static constexpr double Largest = 4.0;
    // What the designed screens need: the exam and learning screens under the main window's
    // banner.
    static constexpr QSize DesignedArea{788, 524 + 64};

    // The fixed factor of a setting, nothing for "auto" (case ignored).
    static std::optional<double> Fixed(const QString &setting);
    // The largest factor, in quarter steps, from 1 to Largest, at which the designed area fits
    // into the available one.
    static double Fitting(const QSize &available);
    // The factor of a setting on a monitor with that free area.
    static double Of(const QString &setting, const QSize &available);

    // The value of QT_SCALE_FACTOR for a factor ("1.5").
    static QByteArray EnvironmentValue(double factor);
};
