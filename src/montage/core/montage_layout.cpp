#include "montage/core/montage_layout.h"

#include <algorithm>

namespace qv {

QSize MontagePanelSize(int downx, int downy, int upx, int upy, QSize crop) {
    int vidd = std::max(0, upx - downx);
    int hojd = std::max(0, upy - downy);
    if (vidd == 0) vidd = crop.width();
    if (hojd == 0) hojd = crop.height();
    return {vidd, hojd};
}

MontageLayout ThreeModeLayout(int vidd, int hojd) {
    MontageLayout l;
    l.canvas3 = {vidd + 20, hojd + 20};
    l.canvas3Visible = false;
    l.canvas4 = {2 * vidd + 30, 10};
    l.window = {3 * vidd + 40, hojd + 20};
    l.thirdColumnEnabled = false;
    l.thirdColumnFill = RGB(150, 150, 150);
    return l;
}

MontageLayout FourModeLayout(int vidd, int hojd) {
    MontageLayout l;
    l.canvas3 = {10, hojd + 20};
    l.canvas3Visible = true;
    l.canvas4 = {vidd + 20, hojd + 20};
    l.window = {2 * vidd + 30, 2 * hojd + 30};
    l.thirdColumnEnabled = true;
    l.thirdColumnFill = RGB(255, 255, 255);
    return l;
}

QRect DockMontage(const QRect& setup, const QMargins& setupOutside, const QMargins& montageOutside,
                  QSize size, int least, const QRect& area) {
    const int gap = std::max(kMontageGap, setupOutside.bottom() + montageOutside.top());
    QRect montage(setup.left(), setup.bottom() + 1 + gap, size.width(), size.height());
    if (area.isEmpty()) return montage;
    // A side as long as it keeps where the room allows, never below the least.
    const auto fit = [least](int side, int room) { return std::max(least, std::min(side, room)); };
    montage.setWidth(fit(size.width(), area.width() - montageOutside.left() - montageOutside.right()));
    const int below = area.bottom() - montageOutside.bottom() - montage.top() + 1;
    if (below >= least) {
        montage.setHeight(fit(size.height(), below));
    } else {
        // Not even the least height fits below the setup, which stays where
        // it stands: the montage goes above it where the least height fits
        // there, else over it, its frame's bottom on the area's.
        const int gapAbove = std::max(kMontageGap, montageOutside.bottom() + setupOutside.top());
        const int above = setup.top() - gapAbove - (area.top() + montageOutside.top());
        if (above >= least) {
            montage.setHeight(fit(size.height(), above));
            montage.moveBottom(setup.top() - gapAbove - 1);
        } else {
            montage.setHeight(least);
            montage.moveBottom(area.bottom() - montageOutside.bottom());
        }
    }
    // Across, the least step back onto the area, as for any window.
    const int overhang = montage.right() + montageOutside.right() - area.right();
    if (overhang > 0) montage.translate(-overhang, 0);
    const int shortfall = area.left() - (montage.left() - montageOutside.left());
    if (shortfall > 0) montage.translate(shortfall, 0);
    return montage;
}

std::optional<std::array<int, 3>> DefaultChannels(const QString& colormode) {
    if (colormode == QLatin1String("bg")) return std::array<int, 3>{2, 3, 1};
    if (colormode == QLatin1String("rb")) return std::array<int, 3>{1, 3, 2};
    if (colormode == QLatin1String("rg")) return std::array<int, 3>{2, 1, 3};
    return std::nullopt;
}

}  // namespace qv
