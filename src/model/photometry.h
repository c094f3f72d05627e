// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace halvo {

// A fitting's luminous intensity distribution in the C-γ system, read from an
// IES LM-63 file (1986, 1991, 1995, 2002, 2019; TILT=NONE or INCLUDE;
// photometric type C) or a EULUMDAT file (Isym 0 to 4).
//
// Whatever symmetry the file declares, the table is completed to every
// C-plane from 0° to 360° (C = 360° repeats C = 0°); γ runs from 0° (straight
// down) upwards over the range the file gives, and the intensity outside that
// range is zero. C turns counter-clockwise seen from above, C = 0° along the
// fitting's first axis. Intensities are in candela for the fitting as
// operated: IES values times the candela multiplier and the ballast factors,
// EULUMDAT values (cd/klm) times the lamp flux.
//
// Outside input is capped (see the constants below); a file over a cap, cut
// short or with a value out of range is refused with a Japanese message and
// never read in part.
struct PhotometricData {
    enum class Format {
        Ies,
        Eulumdat
    };
    Format format = Format::Ies;
    QString standard;          // "LM-63-2002", "EULUMDAT", ...
    QString luminaire;         // the file's name of the fitting, for display
    std::vector<double> c;     // ascending, from 0 to 360
    std::vector<double> gamma; // ascending, within 0 to 180
    std::vector<double> cd;    // c.size() rows of gamma.size() values
    // The flux the file declares for the fitting in lumen (IES: lamps times
    // lumens per lamp times the ballast factors, which is the lamps' flux;
    // EULUMDAT: the lamps' flux times the light output ratio); 0 for absolute
    // photometry, which declares none.
    double declaredFluxLm = 0;
    bool declaredIsLampFlux = false; // IES: the fitting may give less (its efficiency)
    double fluxLm = 0;               // ∬ I sinγ dγ dC of the table
    double downwardFluxLm = 0;       // the same over γ ≤ 90°
    QStringList warnings;            // Japanese; the flux check among them

    // The intensity in candela towards (C, γ) in degrees, interpolated
    // bilinearly; C is taken modulo 360.
    double Intensity(double cDeg, double gammaDeg) const;
    // The smallest γ (degrees, at most 90) beyond which the fitting sends at
    // most fraction of its downward flux towards the plane below.
    double CutoffGamma(double fraction) const;
    double MaxIntensity() const;

    // Derived lookup help, filled by Finish().
    double cStep = 0, gammaStep = 0; // > 0 when the angles are evenly spaced
    // Sorts out the table's derived values: fluxes, lookup steps and the
    // flux check against the declared flux.
    void Finish();
};

struct PhotometryLoad {
    std::optional<PhotometricData> data;
    QString error; // Japanese, empty on success
    bool ok() const { return data.has_value(); }
};

// Caps of outside input.
constexpr qsizetype kMaxPhotometryFileBytes = 4 * 1024 * 1024;
constexpr int kMaxPhotometryLineChars = 16384;
constexpr int kMaxPhotometryAngles = 1801;   // per axis: 0.1° steps over 180°
constexpr int kMaxPhotometryValues = 500000; // angles of one axis times the other
constexpr double kMaxPhotometryValue = 1e7;  // cd (IES) or cd/klm (EULUMDAT)
constexpr int kMaxPhotometryLamps = 1000;
constexpr int kMaxTiltAngles = 361;
// The flux check: a table whose flux differs from the declared by more than
// this share is reported in warnings.
constexpr double kFluxWarningShare = 0.05;

// Reads either format, told apart by its content (IES files name the format
// on their first line or carry a TILT= line; anything else is read as
// EULUMDAT).
PhotometryLoad ParsePhotometry(QByteArrayView bytes);
PhotometryLoad ParseIes(QByteArrayView bytes);
PhotometryLoad ParseEulumdat(QByteArrayView bytes);
// Reads a file: a regular file of at most kMaxPhotometryFileBytes.
PhotometryLoad LoadPhotometryFile(const QString& path);

} // namespace halvo
