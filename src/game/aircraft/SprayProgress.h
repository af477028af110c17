#pragma once
// Field progress of a drone level: each sprayed field piece is worth the level's rate plus its
// booster plus half a percent, in single precision; the field is finished at 90 %.

namespace furrowdale::spray {

inline constexpr float kFinishedAt = 90.0f;
inline constexpr float kExtraPerPiece = 0.5f;

// Percent after `pieces` sprayed pieces.
inline float percentage(float rate, float booster, int pieces) {
    return (rate + booster + kExtraPerPiece) * static_cast<float>(pieces);
}

inline bool finished(float percent) {
    return percent >= kFinishedAt;
}

} // namespace furrowdale::spray
