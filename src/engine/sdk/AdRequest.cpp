/*
 * Collects what an ad load asks for through chained setters and renders a finished request as one
 * line of text. Each setter changes the builder's own request and returns the builder; build()
 * hands out a copy, so one builder can go on to make further requests that keep what was set
 * before.
 */
#include "engine/sdk/AdRequest.h"

#include <cstdio>

namespace furrow {

AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string id) {
    request_.testDevices.push_back(std::move(id));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::setGender(AdGender gender) {
    request_.gender = gender;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::setBirthday(AdDate date) {
    request_.birthday = date;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected = childDirected;
    return *this;
}

// A key given twice keeps its last value, whereas test devices and keywords are appended and may
// repeat.
AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

const char* adGenderName(AdGender gender) {
    switch (gender) {
    case AdGender::Male:
        return "male";
    case AdGender::Female:
        return "female";
    case AdGender::Unknown:
        break;
    }
    return "unknown";
}

std::string describe(const AdRequest& r) {
    auto list = [](const std::vector<std::string>& items) {
        std::string out;
        for (const auto& i : items) {
            out += (out.empty() ? "" : ",") + i;
        }
        return out;
    };
    std::string out = "test devices [" + list(r.testDevices) + "] keywords [" + list(r.keywords) +
                      "] gender " + adGenderName(r.gender);
    if (r.birthday) {
        char date[32];
        // Pads with zeros, so year 2001, month 2, day 3 gives 2001-02-03.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.birthday->year, r.birthday->month,
                      r.birthday->day);
        out += std::string(" birthday ") + date;
    }
    // Tests whether a choice was made, not which one: an explicit false is still printed.
    if (r.childDirected) {
        out += std::string(" child-directed ") + (*r.childDirected ? "true" : "false");
    }
    out += " extras {";
    bool first = true;
    for (const auto& [k, v] : r.extras) {
        out += (first ? "" : ",") + k + "=" + v;
        first = false;
    }
    return out + "}";
}

} // namespace furrow
