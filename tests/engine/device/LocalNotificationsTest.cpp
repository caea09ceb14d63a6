/*
 * Checks scheduling of local notifications and their delivery from the frame loop. The service
 * keeps its schedule in a JSON file and takes the time from a function, so the tests move a
 * variable instead of waiting and reopen the file to play a restart. A delivered notification is
 * written to the log, where the tests count it. NotificationDelivery ties the service to an Engine
 * and ticks it on the first frame and then once per second of frame time.
 */
#include "engine/device/LocalNotifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/NotificationDelivery.h"
#include "support/TempFolder.h"

namespace {

using engine::LocalNotifications;
using engine::Notification;
using engine::NotificationChannel;
using engine::NotificationImportance;
using namespace std::chrono_literals;
using Time = std::chrono::system_clock::time_point;

class LocalNotificationsTest : public ::testing::Test {
  protected:
    // Each call builds a new service on the same file, so a second call acts as a restart of the
    // app. The clock function reads the fixture's now, so the fixture must outlive the service,
    // and moving now moves the service's time.
    std::unique_ptr<LocalNotifications> Open() {
        auto service = std::make_unique<LocalNotifications>(dir / "notifications.json",
                                                            [this] { return now; });
        service->RegisterChannel({"tower_channel", "Default Channel", "Generic notifications",
                                  NotificationImportance::High});
        return service;
    }
    // The closing quote is part of the search, so a text that merely begins the same way is not
    // counted.
    size_t Shown(const std::string& text) const { return capture.Count("text \"" + text + "\""); }

    support::TempFolder dir;
    // A fixed start keeps the results independent of the day on which the tests run.
    Time now = Time(std::chrono::seconds(1'700'000'000));
    engine::LogCapture capture;
};

TEST_F(LocalNotificationsTest, AOneOffNotificationIsShownOnceWhenDue) {
    auto service = Open();
    // The fields are title, text, fire time and repeat interval; an interval of 0s makes it a
    // one-off.
    int id = service->Send({"", "Your towers miss you", now + 60s, 0s}, "tower_channel");
    EXPECT_EQ(id, 1);

    now += 59s;
    service->Tick();
    EXPECT_EQ(Shown("Your towers miss you"), 0u);

    // Together with the 59 s above this lands exactly on the fire time, which already counts as
    // due.
    now += 1s;
    service->Tick();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info,
                                 "Notification 1 on tower_channel: title \"\" text \"Your towers "
                                 "miss you\""));
    EXPECT_TRUE(service->Scheduled().empty());
    // Once shown, a one-off leaves the schedule and its id moves to the delivered list, where it
    // stays until RemoveDelivered.
    EXPECT_EQ(service->Delivered(), std::vector<int>{1});

    now += 1h;
    service->Tick();
    EXPECT_EQ(Shown("Your towers miss you"), 1u);
    service->RemoveDelivered(1);
    EXPECT_TRUE(service->Delivered().empty());
}

TEST_F(LocalNotificationsTest, ARepeatingNotificationFiresEachIntervalAndMissedOnesOnce) {
    auto service = Open();
    Time first = now + 20min;
    int id = service->Send({"", "Energy full", first, 1h}, "tower_channel");

    // Passing a time to Tick takes the place of the clock, so now can stay still in this test.
    service->Tick(first - 1s);
    EXPECT_EQ(Shown("Energy full"), 0u);
    service->Tick(first);
    EXPECT_EQ(Shown("Energy full"), 1u);
    service->Tick(first + 30min);
    EXPECT_EQ(Shown("Energy full"), 1u);
    service->Tick(first + 1h);
    EXPECT_EQ(Shown("Energy full"), 2u);

    // Off for five hours: shown once, then on the hour grid again.
    service->Tick(first + 6h + 10min);
    EXPECT_EQ(Shown("Energy full"), 3u);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    // The firings at +2h to +6h were missed and collapse into one. The next stays on the grid set
    // by the first firing, at +7h, and does not become +7h10min.
    EXPECT_EQ(service->Scheduled()[0].notification.fireTime, first + 7h);

    service->Cancel(id);
    service->Tick(first + 24h);
    EXPECT_EQ(Shown("Energy full"), 3u);
}

TEST_F(LocalNotificationsTest, TheScheduleSurvivesARestart) {
    int kept = 0;
    {
        auto service = Open();
        kept = service->Send({"T", "Daily reward", now + 24h, 24h}, "tower_channel");
        int cancelled = service->Send({"", "Cancelled", now + 1h, 0s}, "tower_channel");
        service->Cancel(cancelled);
    }
    // The first service is gone by now, so whatever this one knows about the schedule came from
    // the file.
    auto service = Open();
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].id, kept);
    EXPECT_EQ(service->Channel("tower_channel")->name, "Default Channel");
    // Ids run on across a restart and a cancelled one is not handed out again: kept is 1, the
    // cancelled one was 2, so this is 3.
    EXPECT_EQ(service->Send({"", "next", now, 0s}, "tower_channel"), kept + 2);
    service->Tick(now + 24h);
    EXPECT_EQ(Shown("Daily reward"), 1u);
    EXPECT_EQ(Shown("Cancelled"), 0u);
}

TEST_F(LocalNotificationsTest, AnUnknownChannelOrAnUnreadableFileIsReported) {
    auto service = Open();
    // A failed Send returns -1, which cannot be mistaken for an id, and leaves the schedule as it
    // was.
    EXPECT_EQ(service->Send({"", "lost", now, 0s}, "no_channel"), -1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no channel \"no_channel\""));
    EXPECT_TRUE(service->Scheduled().empty());

    std::ofstream(dir / "broken.json") << "[1, 2";
    // An unreadable file is no fatal error: the service warns and starts with an empty schedule.
    LocalNotifications broken(dir / "broken.json");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "ignoring unreadable"));
    EXPECT_TRUE(broken.Scheduled().empty());
}

// The frame loop delivers what is due: what fell due while the app was not running on the first
// frame, later notifications while it runs, each once, and the file keeps the delivery.
class NotificationDeliveryTest : public LocalNotificationsTest {
  protected:
    engine::Engine engine;
};

TEST_F(NotificationDeliveryTest, OverdueOnesAreShownOnTheFirstFrameAndOnlyOnce) {
    {
        auto before = Open();
        before->Send({"", "Chest ready", now + 10min, 0s}, "tower_channel");
        before->Send({"", "Daily reward", now + 5min, 24h}, "tower_channel");
        before->Send({"", "Tomorrow", now + 26h, 0s}, "tower_channel");
    }
    // Two hours on, the notifications at 5 and 10 minutes are overdue, while the one at 26 hours
    // is still a day away.
    now += 2h;  // the app was not running
    // The second run reopens the file at the same time, so counts that stay at 1 prove that the
    // first run saved what it had delivered.
    for (int run = 0; run < 2; ++run) {
        auto service = Open();
        {
            // The delivery fetches the service through this function when it ticks, so it must be
            // destroyed before the service; the inner scope sees to that.
            engine::NotificationDelivery delivery(
                engine, [&]() -> LocalNotifications& { return *service; });
            engine.RunFrame();
            engine.RunFrames(120);
        }
        engine.RunFrames(2);  // the hook went with the delivery
        EXPECT_EQ(Shown("Chest ready"), 1u) << "run " << run;
        EXPECT_EQ(Shown("Daily reward"), 1u) << "run " << run;
        EXPECT_EQ(Shown("Tomorrow"), 0u) << "run " << run;
    }
    auto after = Open();
    EXPECT_EQ(after->Delivered(), (std::vector<int>{1, 2}));
    ASSERT_EQ(after->Scheduled().size(), 2u);
    // now - 2h is the time at which it was sent, so this is the first firing plus one interval,
    // not an interval counted from the late delivery.
    EXPECT_EQ(after->Scheduled()[0].notification.fireTime, now - 2h + 5min + 24h);
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json.tmp"));
}

TEST_F(NotificationDeliveryTest, DueOnesAreShownWhileRunningOnAOnceASecondTick) {
    auto service = Open();
    int ticks = 0;
    engine::NotificationDelivery delivery(engine, [&]() -> LocalNotifications& {
        ++ticks;
        return *service;
    });
    engine.RunFrame();
    EXPECT_EQ(ticks, 1);
    service->Send({"", "Energy full", now + 1s, 0s}, "tower_channel");
    now += 1s;
    // Ticks follow frame time, not the fixture's now: 30 frames at 60 per second are 0.5 s, and
    // the 40 after them pass the one-second mark.
    engine.RunFrames(30);  // half a second: no tick yet
    EXPECT_EQ(Shown("Energy full"), 0u);
    EXPECT_EQ(ticks, 1);
    engine.RunFrames(40);
    EXPECT_EQ(Shown("Energy full"), 1u);
    EXPECT_EQ(ticks, 2);
    now += 1h;
    engine.RunFrames(240);
    EXPECT_EQ(Shown("Energy full"), 1u);
    // 240 frames are four seconds, so four ticks join the two before.
    EXPECT_EQ(ticks, 6);
}

}  // namespace
