/*
 * Follows opened notifications from a foreign thread to the handler: simulateOpened queues them,
 * initialize supplies the handler, and World::frame makes the call on the thread that runs the
 * frame. Whatever is opened before initialize has to be kept until then. The second test covers
 * makeNotification, which builds a notification from text and explains refusals through its error
 * argument.
 */
#include "engine/core/World.h"
#include "engine/sdk/LocalPushService.h"
#include "engine/sdk/SdkServices.h"

#include <gtest/gtest.h>
#include <thread>

using namespace furrow;

TEST(LocalPush, NotificationsWaitForTheHandlerAndArriveOnTheMainThread) {
    World w;
    SdkServices& sdk = SdkServices::install(w);
    auto& push = sdk.setPush(std::make_unique<LocalPushService>(sdk.callbacks()));
    // Joining first guarantees the notification has been handed over, so the three steps below
    // really run with one waiting and no handler.
    std::thread([&] { push.simulateOpened({"launched by this", std::nullopt, nullptr}); }).join();
    w.step(3, 0.02f);
    EXPECT_EQ(push.waiting(), 1u);

    std::vector<std::string> bodies;
    std::vector<std::thread::id> threads;
    push.initialize("push-app", [&](const OpenedNotification& n) {
        bodies.push_back(n.body);
        threads.push_back(std::this_thread::get_id());
    });
    push.setInFocusDisplay(InFocusDisplay::Notification);
    EXPECT_TRUE(bodies.empty()); // not inside initialize
    w.frame(0.02f);
    EXPECT_EQ(bodies, (std::vector<std::string>{"launched by this"}));

    std::thread([&] { push.simulateOpened({"second", std::string("b1"), nullptr}); }).join();
    // The thread has finished, yet the count is still 1: delivery waits for the frame, not for the
    // sender.
    EXPECT_EQ(bodies.size(), 1u);
    w.frame(0.02f);
    EXPECT_EQ(bodies, (std::vector<std::string>{"launched by this", "second"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
    EXPECT_EQ(push.appId(), "push-app");
    EXPECT_EQ(push.inFocusDisplay(), InFocusDisplay::Notification);
}

TEST(LocalPush, NotificationFromCommandLineText) {
    std::string error;
    auto n = makeNotification("Hello", std::string("accept"), std::string(R"({"level": 5})"), error);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->actionId, "accept");
    EXPECT_EQ(n->data["level"], 5);

    auto plain = makeNotification("Hello", std::nullopt, std::nullopt, error);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->data.is_null());
    EXPECT_FALSE(plain->actionId);

    // Builds {"a":{"a": ... 1}} with 10000 levels. It is well-formed JSON, so only the depth limit
    // can refuse it.
    std::string deep;
    for (int i = 0; i < 10000; ++i) {
        deep += "{\"a\":";
    }
    deep += "1" + std::string(10000, '}');
    // deep must stay last: the check after the loop reads the error left by the final round.
    for (const std::string& bad :
         {std::string("[1,2]"), std::string("{broken"), std::string("\"text\""), std::string(), deep}) {
        error.clear();
        EXPECT_FALSE(makeNotification("x", std::nullopt, bad, error)) << bad.substr(0, 20);
        EXPECT_NE(error.find("must be a JSON object"), std::string::npos) << bad.substr(0, 20);
    }
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
}
