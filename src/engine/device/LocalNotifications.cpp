/*
 * Runs a notification schedule in memory and mirrors it to a JSON file. The constructor loads the
 * file; each later change ends in Save, which rewrites the whole file, so a restart resumes with
 * the same channels, pending entries, delivered ids and id counter. Tick does the firing: it
 * compares fire times with a given now, shows what is due, then moves or removes the entry. One
 * mutex per service guards the lists and the counter, and Save runs with it already held.
 */
#include "engine/device/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using std::chrono::system_clock;

// Whole seconds only: the cast drops the fraction, so a fire time of 100.9 s is read back as 100 s
// after a restart.
int64_t ToSeconds(system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

system_clock::time_point FromSeconds(int64_t s) {
    return system_clock::time_point(std::chrono::seconds(s));
}

Json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int32_t>(c.importance)}};
}

// The number in member `key`, which must fit T: a number out of range, or of another kind,
// makes the file unreadable.
template <class T>
T NumberOf(const Json& j, const char* key) {
    const Json& value = j.at(key);
    if (value.is_number() && !JsonNumbers::Fits<T>(value)) {
        // Throwing the library's own exception type lets the single catch in Load treat a bad
        // range like a parse error or a missing key.
        throw Json::out_of_range::create(406, std::string(key) + " out of range", &j);
    }
    return value.get<T>();
}

// Fields are filled by position, so the order here must follow the struct's declaration.
NotificationChannel ChannelFromJson(const Json& j) {
    return {j.at("id").get<std::string>(), j.at("name").get<std::string>(),
            j.at("description").get<std::string>(),
            static_cast<NotificationImportance>(NumberOf<int32_t>(j, "importance"))};
}

Json ToJson(const ScheduledNotification& s) {
    return {{"id", s.id},
            {"channel", s.channelId},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"fire_time", ToSeconds(s.notification.fireTime)},
            {"repeat_seconds", s.notification.repeatInterval.count()}};
}

// A number of seconds in [min, max]. The clock counts nanoseconds in 64 bits, some 292 years
// either side of 1970, so fire times are kept to 1740-2200 (the distance to now then fits too)
// and repeats to ten years.
int64_t SecondsIn(const Json& j, const char* key, int64_t min, int64_t max) {
    int64_t s = NumberOf<int64_t>(j, key);
    if (s < min || s > max) {
        throw Json::out_of_range::create(
            406, std::string(key) + " out of range: " + std::to_string(s), &j);
    }
    return s;
}

constexpr int64_t kFireTimeSpan = 7'258'118'400;  // 2200-01-01
constexpr int64_t kLongestRepeat = 10LL * 366 * 24 * 3600;

ScheduledNotification ScheduledFromJson(const Json& j) {
    return {NumberOf<int>(j, "id"), j.at("channel").get<std::string>(),
            Notification{j.at("title").get<std::string>(), j.at("text").get<std::string>(),
                         FromSeconds(SecondsIn(j, "fire_time", -kFireTimeSpan, kFireTimeSpan)),
                         std::chrono::seconds(SecondsIn(j, "repeat_seconds", 0, kLongestRepeat))}};
}

// The first firing of a repeating notification that lies after `now`.
system_clock::time_point NextAfter(const Notification& n, system_clock::time_point now) {
    // Needs a positive interval and a fire time not after now; Tick checks both first. With fire
    // time 100, interval 60 and now 250, 150 / 60 truncates to 2, plus 1 gives 3, and the result
    // is 280. At now 220 the result is 280 too, so it is strictly later than now.
    auto missed = (now - n.fireTime) / n.repeatInterval + 1;
    return n.fireTime + missed * n.repeatInterval;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    Load();
}

LocalNotifications& LocalNotifications::Default() {
    static Mutex mutex;
    static std::unique_ptr<LocalNotifications> service;
    MutexLock lock(mutex);
    auto file = Application::PersistentDataPath() / kFileName;
    // A changed path replaces the service and destroys the old one, so a returned reference is
    // good only until the data folder changes.
    if (!service || service->File() != file) service = std::make_unique<LocalNotifications>(file);
    return *service;
}

void LocalNotifications::Load() {
    std::ifstream in(file_);
    // No file yet is the normal first start: the lists stay empty and ids begin at 1.
    if (!in) return;
    try {
        Json j = Json::parse(in);
        nextId_ = NumberOf<int>(j, "next_id");
        for (const auto& c : j.at("channels"))
            channels_.push_back(ChannelFromJson(c));
        for (const auto& s : j.at("scheduled"))
            scheduled_.push_back(ScheduledFromJson(s));
        const Json& delivered = j.at("delivered");
        // Checked one by one because converting the whole array to int would not notice an id that
        // is too large.
        for (const auto& id : delivered) {
            if (id.is_number() && !JsonNumbers::Fits<int>(id)) {
                throw Json::out_of_range::create(406, "delivered: an id out of range", &id);
            }
        }
        delivered_ = delivered.get<std::vector<int>>();
    } catch (const Json::exception& e) {
        Log::Warning("Notifications: ignoring unreadable {0}: {1}", file_.string(), e.what());
        // Entries read before the error are dropped too, so a half-read schedule is not used; the
        // next successful Save then replaces the file.
        nextId_ = 1;
        channels_.clear();
        scheduled_.clear();
        delivered_.clear();
    }
}

void LocalNotifications::Save() {
    Json j = {{"next_id", nextId_},
              {"channels", Json::array()},
              {"scheduled", Json::array()},
              {"delivered", delivered_}};
    for (const auto& c : channels_)
        j["channels"].push_back(ToJson(c));
    for (const auto& s : scheduled_)
        j["scheduled"].push_back(ToJson(s));
    std::string error;
    // A failed write is only logged. Memory keeps the change, and the next Save tries again with
    // the full state.
    if (!AtomicFile::TryWrite(file_, j.dump(1), error)) {
        Log::Error("Notifications: cannot save the schedule: {0}", error);
    }
}

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    MutexLock lock(mutex_);
    auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
    if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end()) {
        *it = std::move(channel);
    } else {
        channels_.push_back(std::move(channel));
    }
    Save();
}

std::optional<NotificationChannel> LocalNotifications::Channel(std::string_view id) const {
    MutexLock lock(mutex_);
    for (const auto& c : channels_) {
        if (c.id == id) return c;
    }
    return std::nullopt;
}

int LocalNotifications::Send(Notification notification, std::string_view channelId) {
    // Channel takes the mutex itself, so this check comes before the lock below.
    if (!Channel(channelId)) {
        Log::Warning("Notifications: no channel \"{0}\" is registered; \"{1}\" is not sent",
                     channelId, notification.text);
        return -1;
    }
    MutexLock lock(mutex_);
    // The counter is saved with the schedule and cancelling does not turn it back, so a restart
    // does not reuse the id of a cancelled entry.
    int id = nextId_++;
    scheduled_.push_back({id, std::string(channelId), std::move(notification)});
    Save();
    return id;
}

void LocalNotifications::Cancel(int id) {
    MutexLock lock(mutex_);
    // Saves only when an entry was removed; an unknown id costs no file write.
    if (std::erase_if(scheduled_, [&](const ScheduledNotification& s) { return s.id == id; })) {
        Save();
    }
}

void LocalNotifications::CancelAll() {
    MutexLock lock(mutex_);
    scheduled_.clear();
    Save();
}

void LocalNotifications::RemoveDelivered(int id) {
    MutexLock lock(mutex_);
    if (std::erase(delivered_, id)) Save();
}

void LocalNotifications::RemoveAllDelivered() {
    MutexLock lock(mutex_);
    delivered_.clear();
    Save();
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
    MutexLock lock(mutex_);
    return scheduled_;
}

std::vector<int> LocalNotifications::Delivered() const {
    MutexLock lock(mutex_);
    return delivered_;
}

void LocalNotifications::Tick() {
    Tick(clock_());
}

void LocalNotifications::Tick(system_clock::time_point now) {
    MutexLock lock(mutex_);
    bool changed = false;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        // An entry due exactly now fires.
        if (it->notification.fireTime > now) {
            ++it;
            continue;
        }
        Show(*it);
        changed = true;
        // A repeating entry comes here at each firing, but its id is listed once until it is
        // removed from the delivered list.
        if (std::find(delivered_.begin(), delivered_.end(), it->id) == delivered_.end()) {
            delivered_.push_back(it->id);
        }
        if (it->notification.repeatInterval.count() > 0) {
            it->notification.fireTime = NextAfter(it->notification, now);
            ++it;
        } else {
            // erase returns the following entry, so the iterator must not be advanced as well.
            it = scheduled_.erase(it);
        }
    }
    if (changed) Save();
}

void LocalNotifications::Show(const ScheduledNotification& n) {
    Log::Info("Notification {0} on {1}: title \"{2}\" text \"{3}\"", n.id, n.channelId,
              n.notification.title, n.notification.text);
}

}  // namespace engine
