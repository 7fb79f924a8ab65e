/*
 * Exercises the link between a notifier and its observers: attaching, detaching, delivery order,
 * destruction from either side, and callbacks through links. Observers append their names to a
 * shared log, so comparing the log after a delivery shows both who was reached and in which order.
 * The plain tests change the list between deliveries, while the parameterized ones change it from
 * inside a running delivery. They also check the back pointer from each observer to its notifier,
 * since list and back pointer must agree after every change.
 */
#include "ovobserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An observer that writes its name to a shared log for every message it gets and, on its
// first message, runs an action (the re-entrant case under test).
class NamedObserver : public OvObserver {
public:
    NamedObserver(std::string name, std::vector<std::string>* log) : m_name(name), m_log(log) {}

    // The name is logged before the action runs, so an observer that detaches or destroys itself
    // still shows up in that delivery.
    void Notify(const OvNotifyMessage& message) override {
        m_log->push_back(m_name);
        lastCode = message.GetCode();
        if (action) {
            // The action is moved into a local because it may destroy this observer, and the
            // function object must outlive that. Clearing the member first makes it run once even
            // when a nested message comes back here. Nothing after the call may touch a member.
            auto once = std::move(action);
            action = nullptr;
            once();
        }
    }

    std::function<void()> action;
    int lastCode = 0;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A notifier with named observers and the log they write to.
struct Registry {
    // Creates observers "O1" ... "On" attached in that order.
    void AttachObservers(int n) {
        // Names count from 1 while the vector counts from 0. The log's address is handed to each
        // observer, so the registry has to stay where it is.
        for (int i = 1; i <= n; ++i) {
            observers.push_back(std::make_unique<NamedObserver>("O" + std::to_string(i), &log));
            EXPECT_TRUE(notifier.Attach(observers.back().get()));
        }
    }
    // Must not be used for an observer that was destroyed through reset(): its slot stays in the
    // vector as a null pointer, which keeps the numbers of the others unchanged.
    NamedObserver& O(int i) { return *observers[i - 1]; }

    // Delivers one message and returns who received it.
    std::vector<std::string> Deliver(OvObserver* sender = nullptr, int* result = nullptr) {
        log.clear();
        // The count returned is not the number of names logged: it includes a skipped sender and
        // observers that leave before their turn.
        int n = notifier.Notify(OvNotifyMessage(OvNotifyChanged, &notifier, nullptr), sender);
        if (result) *result = n;
        return log;
    }

    // Declared first and therefore destroyed last, as the observers hold a raw pointer to it.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<NamedObserver>> observers;
    OvStandardNotifier notifier; // destroyed before the observers
};

class OvNotifierTest : public ::testing::Test, public Registry {};

using Names = std::vector<std::string>;

TEST_F(OvNotifierTest, AttachTwiceKeepsOneCell) {
    AttachObservers(1);
    EXPECT_FALSE(notifier.Attach(&O(1)));
    EXPECT_FALSE(notifier.Attach(nullptr));
    int result = 0;
    EXPECT_EQ(Deliver(nullptr, &result), Names({"O1"}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(O(1).GetNotifier(), &notifier);
}

TEST_F(OvNotifierTest, AttachOfObserverAttachedElsewhereFails) {
    OvStandardNotifier other;
    NamedObserver elsewhere("X", &log);
    ASSERT_TRUE(other.Attach(&elsewhere));
    EXPECT_FALSE(notifier.Attach(&elsewhere));
    elsewhere.Attach(&notifier); // the observer form does nothing either
    EXPECT_EQ(elsewhere.GetNotifier(), &other);
    EXPECT_TRUE(Deliver().empty());
}

TEST_F(OvNotifierTest, DetachOfObserverAttachedElsewhereChangesNothing) {
    AttachObservers(2);
    OvStandardNotifier other;
    NamedObserver elsewhere("X", &log);
    ASSERT_TRUE(other.Attach(&elsewhere));
    EXPECT_FALSE(notifier.Detach(&elsewhere));
    EXPECT_FALSE(notifier.Detach(nullptr));
    EXPECT_EQ(elsewhere.GetNotifier(), &other);
    EXPECT_EQ(Deliver(), Names({"O1", "O2"}));
    // The next message goes straight to the other notifier and not through Deliver, which would
    // have emptied the log.
    log.clear();
    other.Notify(OvNotifyMessage(OvNotifyChanged, &other, nullptr), nullptr);
    EXPECT_EQ(log, Names({"X"}));
}

TEST_F(OvNotifierTest, DetachClosesTheGapAndSenderIsSkipped) {
    AttachObservers(3);
    EXPECT_TRUE(notifier.Detach(&O(2)));
    EXPECT_EQ(O(2).GetNotifier(), nullptr);
    EXPECT_FALSE(notifier.Detach(&O(2)));
    int result = 0;
    // O1 and O3 are attached and O1 is the sender, so only O3 is logged, yet the result is 2.
    EXPECT_EQ(Deliver(&O(1), &result), Names({"O3"}));
    EXPECT_EQ(result, 2);
    EXPECT_EQ(Deliver(), Names({"O1", "O3"}));
}

TEST_F(OvNotifierTest, DestroyingAnObserverDetachesIt) {
    AttachObservers(3);
    observers[1].reset();
    int result = 0;
    EXPECT_EQ(Deliver(nullptr, &result), Names({"O1", "O3"}));
    EXPECT_EQ(result, 2);
}

TEST(OvNotifierLifetime, DestroyingTheNotifierFirstLeavesObserversDetached) {
    std::vector<std::string> log;
    NamedObserver first("O1", &log), second("O2", &log);
    {
        OvStandardNotifier notifier;
        first.Attach(&notifier);
        // Attached between the other two and destroyed before the notifier at the end of the
        // block, so the notifier's own destruction finds only first and second.
        OvObserver viaConstructor(&notifier);
        EXPECT_EQ(viaConstructor.GetNotifier(), &notifier);
        second.Attach(&notifier);
        EXPECT_EQ(first.GetNotifier(), &notifier);
    }
    EXPECT_EQ(first.GetNotifier(), nullptr);
    EXPECT_EQ(second.GetNotifier(), nullptr);
    first.Detach(); // nothing left to detach from
    OvStandardNotifier next;
    // An observer still bound to a notifier would be refused here, so success confirms that the
    // old binding is really gone.
    EXPECT_TRUE(next.Attach(&first));
}

TEST_F(OvNotifierTest, SetNotifierMovesAnObserver) {
    AttachObservers(3);
    O(1).SetNotifier(&notifier); // detached and attached again: now last
    EXPECT_EQ(Deliver(), Names({"O2", "O3", "O1"}));

    OvStandardNotifier other;
    O(2).SetNotifier(&other);
    EXPECT_EQ(O(2).GetNotifier(), &other);
    EXPECT_EQ(Deliver(), Names({"O3", "O1"}));

    O(3).SetNotifier(nullptr);
    EXPECT_EQ(O(3).GetNotifier(), nullptr);
    EXPECT_EQ(Deliver(), Names({"O1"}));
}

TEST_F(OvNotifierTest, DetachAllClearsEveryBackPointer) {
    AttachObservers(3);
    notifier.DetachAll();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(O(i).GetNotifier(), nullptr);
    // Starts at -1 so that the 0 expected below must come from the delivery itself.
    int result = -1;
    EXPECT_TRUE(Deliver(nullptr, &result).empty());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(notifier.Attach(&O(2)));
    EXPECT_EQ(Deliver(), Names({"O2"}));
}

TEST_F(OvNotifierTest, ManyObserversKeepTheirOrder) {
    AttachObservers(300); // beyond the first 256 cells
    Names expected;
    for (int i = 1; i <= 300; ++i)
        expected.push_back("O" + std::to_string(i));
    EXPECT_EQ(Deliver(), expected);
    EXPECT_TRUE(notifier.Detach(&O(1)));
    expected.erase(expected.begin());
    EXPECT_EQ(Deliver(), expected);
}

// The observer's callback: a LinkHdl-derived handler receiving a pointer to the message.
class Handler : public LinkHdl {
public:
    // Copies the values out of the message, because the tests pass temporaries that end with the
    // Notify statement.
    int OnMessage(void* argument) {
        auto* message = static_cast<OvNotifyMessage*>(argument);
        codes.push_back(message->GetCode());
        data.push_back(message->GetData());
        sources.push_back(message->GetSource());
        return 1;
    }
    std::vector<int> codes;
    std::vector<void*> data;
    std::vector<OvStandardNotifier*> sources;
};

TEST(OvObserverCallback, LinkReceivesTheMessage) {
    OvStandardNotifier notifier;
    Handler handler;
    int element = 0;
    OvObserver observer(&notifier, Link(&handler, static_cast<LinkFunc>(&Handler::OnMessage)));
    EXPECT_EQ(observer.GetNotifier(), &notifier);
    notifier.Notify(OvNotifyMessage(OvNotifyInserted, &notifier, &element), nullptr);
    notifier.Notify(OvNotifyMessage(OvNotifyRemoved, &notifier, nullptr), nullptr);
    // Pins the numeric values of the codes: inserted is 2 and removed is 3.
    EXPECT_EQ(handler.codes, std::vector<int>({2, 3}));
    EXPECT_EQ(handler.data, std::vector<void*>({&element, nullptr}));
    EXPECT_EQ(handler.sources, std::vector<OvStandardNotifier*>({&notifier, &notifier}));
}

TEST(OvObserverCallback, EmptyLinksReceiveWithoutEffect) {
    OvStandardNotifier notifier;
    Handler handler;
    OvObserver plain(&notifier);
    OvObserver objectOnly(&notifier, Link(&handler, nullptr));
    OvObserver functionOnly(&notifier, Link(nullptr, static_cast<LinkFunc>(&Handler::OnMessage)));
    OvObserver detached(nullptr, Link(&handler, static_cast<LinkFunc>(&Handler::OnMessage)));
    EXPECT_EQ(detached.GetNotifier(), nullptr);
    // The three attached observers count even though none has a complete link. The fourth has a
    // complete link but no notifier, so the handler stays silent.
    EXPECT_EQ(notifier.Notify(OvNotifyMessage(OvNotifyChanged, &notifier, nullptr), nullptr), 3);
    EXPECT_TRUE(handler.codes.empty());
}

// What observers do to the notifier while a message is being delivered. O2 acts during the
// first delivery; the second delivery shows the state that is left.
struct ReentrantCase {
    const char* name;
    std::function<void(Registry&)> act; // run by O2 inside its Notify
    Names firstDelivery;
    // What the outer Notify returns. It is 4 in every case below, the number attached when
    // delivery began, even where only O1 and O2 are reached.
    int firstResult;
    // Also serves as the list of observers that must still be attached at the end.
    Names secondDelivery;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ReentrantCase& c, std::ostream* out) {
    *out << c.name;
}

class OvNotifierReentrant : public ::testing::TestWithParam<ReentrantCase> {};

TEST_P(OvNotifierReentrant, DeliveryReachesTheRightObservers) {
    const ReentrantCase& c = GetParam();
    Registry fx;
    fx.AttachObservers(4);
    // Captures by reference, which holds because the case and the registry both outlive the two
    // deliveries. The action is used up in the first one, so the second runs undisturbed.
    fx.O(2).action = [&] { c.act(fx); };
    int result = 0;
    EXPECT_EQ(fx.Deliver(nullptr, &result), c.firstDelivery);
    EXPECT_EQ(result, c.firstResult);
    int second = 0;
    EXPECT_EQ(fx.Deliver(nullptr, &second), c.secondDelivery);
    EXPECT_EQ(second, static_cast<int>(c.secondDelivery.size()));
    for (auto& o : fx.observers) {
        if (!o) continue;
        // The name is rebuilt from the slot's position, so the loop variable must be a reference
        // into the vector: the slot at index 2 gives "O3".
        const bool listed =
            std::find(c.secondDelivery.begin(), c.secondDelivery.end(),
                      "O" + std::to_string(&o - &fx.observers[0] + 1)) != c.secondDelivery.end();
        EXPECT_EQ(o->GetNotifier() == &fx.notifier, listed);
    }
}

// The rule behind the expected lists: a message reaches those attached when its delivery began,
// except any detached before their turn. Whoever attaches during delivery waits for the next
// message and stands last.
const ReentrantCase kReentrantCases[] = {
    {"DetachesItself",
     [](Registry& fx) { fx.notifier.Detach(&fx.O(2)); },
     {"O1", "O2", "O3", "O4"},
     4,
     {"O1", "O3", "O4"}},
    {"DetachesALaterObserver",
     [](Registry& fx) { fx.O(3).Detach(); },
     {"O1", "O2", "O4"},
     4,
     {"O1", "O2", "O4"}},
    {"DetachesAnEarlierObserver",
     [](Registry& fx) { fx.O(1).Detach(); },
     {"O1", "O2", "O3", "O4"},
     4,
     {"O2", "O3", "O4"}},
    {"DestroysALaterObserver",
     [](Registry& fx) { fx.observers[2].reset(); },
     {"O1", "O2", "O4"},
     4,
     {"O1", "O2", "O4"}},
    {"DestroysItself",
     [](Registry& fx) { fx.observers[1].reset(); },
     {"O1", "O2", "O3", "O4"},
     4,
     {"O1", "O3", "O4"}},
    {"AttachesANewObserver",
     [](Registry& fx) {
         // The vector may reallocate while O2 is still inside its Notify. That moves only the
         // pointers, not the observers they own.
         fx.observers.push_back(std::make_unique<NamedObserver>("O5", &fx.log));
         fx.notifier.Attach(fx.observers.back().get());
     },
     {"O1", "O2", "O3", "O4"},
     4,
     {"O1", "O2", "O3", "O4", "O5"}},
    {"ReattachesItself",
     [](Registry& fx) { fx.O(2).SetNotifier(&fx.notifier); },
     {"O1", "O2", "O3", "O4"},
     4,
     {"O1", "O3", "O4", "O2"}},
    {"DetachesEveryone", [](Registry& fx) { fx.notifier.DetachAll(); }, {"O1", "O2"}, 4, {}},
    {"DetachesLaterAndAttachesAgain",
     [](Registry& fx) {
         fx.O(3).Detach();
         // Attaching again does not give O3 its turn back. It counts as a newcomer, so the first
         // delivery skips it and the second reaches it after O4.
         fx.O(3).Attach(&fx.notifier);
     },
     {"O1", "O2", "O4"},
     4,
     {"O1", "O2", "O4", "O3"}},
    {"DeliversANestedMessage",
     [](Registry& fx) {
         // O2 hears the nested message again without an action; O4 leaves inside it.
         fx.O(3).action = [&fx] { fx.O(4).Detach(); };
         // The outer message has logged O1 and O2 when the nested one logs O1, O2 and O3, whose
         // action detaches O4. The outer delivery then resumes with O3 and finds O4 gone, giving
         // six names in all.
         fx.notifier.Notify(OvNotifyMessage(OvNotifyChanged, &fx.notifier, nullptr), nullptr);
     },
     {"O1", "O2", "O1", "O2", "O3", "O3"},
     4,
     {"O1", "O2", "O3"}},
};

// Case names become part of the test names, so they must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Observers, OvNotifierReentrant, ::testing::ValuesIn(kReentrantCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
