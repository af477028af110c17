#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

// The test device id that stands for every emulator and simulator.
inline constexpr const char* kSimulatorTestDevice = "SIMULATOR";

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const AdDate&) const = default;
};

// What one load of a primary-network ad asks for. Built with AdRequestBuilder.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::optional<AdDate> birthday;
    // Whether to tag the request for child-directed treatment; unset leaves it to the network.
    std::optional<bool> childDirected;
    std::map<std::string, std::string> extras;

    bool operator==(const AdRequest&) const = default;
};

class AdRequestBuilder {
  public:
    AdRequestBuilder& addTestDevice(std::string id);
    AdRequestBuilder& addKeyword(std::string keyword);
    AdRequestBuilder& setGender(AdGender gender);
    AdRequestBuilder& setBirthday(AdDate date);
    AdRequestBuilder& tagForChildDirectedTreatment(bool childDirected);
    AdRequestBuilder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

  private:
    AdRequest request_;
};

const char* adGenderName(AdGender gender);
// One line for logs and test failures.
std::string describe(const AdRequest& request);

} // namespace furrow
