/*
 * Gives fixed display text for the result, status and display enums. The switches have no default,
 * so a compiler that warns about unhandled enumerators can point out a missing one, and the text
 * after each switch also covers a value outside the enum.
 */
#include "engine/sdk/Analytics.h"
#include "engine/sdk/PushService.h"
#include "engine/sdk/VideoAdNetwork.h"

namespace furrow {

// Returns a string literal, so the caller never frees it.
const char* showResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Finished:
        return "Finished";
    case ShowResult::Skipped:
        return "Skipped";
    case ShowResult::Failed:
        break;
    }
    return "Failed";
}

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "available";
    case DependencyStatus::Missing:
        return "missing";
    case DependencyStatus::Disabled:
        return "disabled";
    case DependencyStatus::Failed:
        break;
    }
    return "failed";
}

const char* inFocusDisplayName(InFocusDisplay display) {
    switch (display) {
    case InFocusDisplay::InAppAlert:
        return "in-app alert";
    case InFocusDisplay::Notification:
        return "notification";
    case InFocusDisplay::None:
        break;
    }
    return "none";
}

} // namespace furrow
