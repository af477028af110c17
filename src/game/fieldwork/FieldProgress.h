#pragma once
// Field progress of a cultivation level: each counted field piece is worth the level's rate plus
// its booster, in percent, computed in single precision as the level has always shown it; the
// field is finished at 95 %, not 100.

namespace furrowdale::field {

inline constexpr float kFinishedAt = 95.0f;
inline constexpr float kFull = 100.0f;

// Percent after `pieces` counted pieces.
inline float percentage(float rate, float booster, int pieces) {
    const float perPiece = rate + booster;
    return perPiece * static_cast<float>(pieces);
}

inline bool finished(float percent) {
    return percent >= kFinishedAt;
}

} // namespace furrowdale::field
