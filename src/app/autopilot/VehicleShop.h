#pragma once
// What a player keeps in mind about the vehicle selection between levels: the price of each
// vehicle, seen on the screen, and which one to play a kind of level with: the strongest that is
// owned or that the coins buy now (further round the ring is stronger, and dearer).

#include <vector>

namespace furrow {
class IntStore;
}

namespace furrow::app {

class VehicleShop {
  public:
    void learnPrices(const std::vector<int>& prices) { prices_ = prices; }
    bool knowsPrices() const { return !prices_.empty(); }
    // Ring index of the vehicle to play with (tractors 0 to 5, drones 6 on).
    int pick(const IntStore& store, bool drone) const;
    // The pick is a vehicle still locked: an unlock is due before that kind of level.
    bool unlockDue(const IntStore& store, bool drone) const;
    int price(int vehicle) const;

  private:
    std::vector<int> prices_;
};

} // namespace furrow::app
