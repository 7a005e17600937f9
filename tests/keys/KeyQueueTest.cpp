#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "session/UsKeyLayout.h"
#include "common/Errors.h"
#include "keys/VirtualKeys.h"
#include "keys/KeyLayout.h"
#include "keys/VornGetKeys.h"

using namespace vorn;

// Counts every allocation of this test program, to show the hook path makes none.
namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class KeyQueue : public ::testing::Test {
protected:
  // The back end's layout: its characters and, when given, its keys' US places.
  void UseLayout(TKeyCharLookup chars) {
    layoutChars = chars;
    layout = TFunctionLayout(chars, places);
  }
  void UsePlaces(TKeyCharLookup lookup) {
    places = lookup;
    layout = TFunctionLayout(layoutChars, places);
  }
  bool Queue(uint16_t vk, uint32_t scanCode, bool isUp) {
    return queue.Push(vk, scanCode, isUp, {}, policy, *active).swallowed;
  }
  TKeyPress Next() {
    TKeyPress k;
    EXPECT_TRUE(queue.Pop(k));
    return k;
  }

  TKeyQueue queue;
  TSwallowPolicy policy;
  TKeyCharLookup layoutChars = &UsKeyChar;
  TKeyCharLookup places = nullptr;
  TFunctionLayout layout{&UsKeyChar};
  TLayoutFreeKeys layoutFree;
  const IKeyLayout* active = &layout;
};

}  // namespace

TEST_F(KeyQueue, LettersAreQueuedLowerCaseWithTheirCodes) {
  Queue('A', 30, false);
  Queue('A', 30, true);
  const TKeyPress down = Next(), up = Next();
  EXPECT_EQ(down.ch, u'a');
  EXPECT_EQ(down.vk, 'A');
  EXPECT_EQ(down.scanCode, 30u);
  EXPECT_TRUE(down.down);
  EXPECT_TRUE(down.isPrintable);
  EXPECT_EQ(up.ch, u'a');
  EXPECT_FALSE(up.down);
}

TEST_F(KeyQueue, PrintableAndNonPrintableKeys) {
  struct Case { uint16_t vk; char16_t ch; bool printable; };
  const Case cases[] = {
      {vk::Back, 8, true},     {vk::Tab, 9, true},        {vk::Return, 13, true},    {vk::Escape, 27, true},
      {vk::Space, 32, true},   {'1', u'1', true},         {vk::Oem1, u';', true},    {vk::OemComma, u',', true},
      {vk::Oem7, u'\'', true}, {vk::Oem4, u'[', true},    {vk::Shift, 0, false},     {vk::LShift, 0, false},
      {vk::Control, 0, false}, {vk::RControl, 0, false},  {vk::Left, 0, false},      {vk::Down, 0, false},
      {vk::Capital, 0, false}, {vk::F1, 0, false},        {vk::Delete, 0, false},
  };
  for (const auto& c : cases) {
    Queue(c.vk, 0, false);
    const TKeyPress k = Next();
    EXPECT_EQ(k.ch, c.ch) << c.vk;
    EXPECT_EQ(k.isPrintable, c.printable) << c.vk;
  }
}

TEST_F(KeyQueue, SwallowRule) {
  struct Case { bool printableFlag, tabEscFlag; uint16_t vk; bool swallowed; };
  const Case cases[] = {
      {true, false, 'A', true},           {true, false, vk::Space, true},    {true, false, vk::Tab, false},
      {true, false, vk::Escape, false},   {true, false, vk::Back, true},     {true, false, vk::Shift, false},
      {true, false, vk::Left, false},     {false, true, vk::Tab, true},      {false, true, vk::Escape, true},
      {false, true, 'A', false},          {false, true, vk::Space, false},   {false, false, 'A', false},
      {true, true, vk::Return, true},     {true, true, vk::Control, false},
  };
  for (const auto& c : cases) {
    queue.Clear();  // each case on its own: a Ctrl press would change the next
    policy.printable = c.printableFlag;
    policy.tabEsc = c.tabEscFlag;
    EXPECT_EQ(Queue(c.vk, 0, false), c.swallowed)
        << "vk " << c.vk << " printable flag " << c.printableFlag << " tab/esc flag " << c.tabEscFlag;
  }
}

TEST_F(KeyQueue, PrintableKeysWithCtrlHeldPassAndTheEventRecordsTheDecision) {
  policy.printable = true;
  policy.tabEsc = true;
  const struct { uint16_t vk; bool isUp; bool swallowed; } events[] = {
      {'A', false, true},          {vk::LControl, false, false}, {'C', false, false}, {'C', true, false},
      {vk::Tab, false, true},      {vk::LControl, true, false},  {'A', true, true},
      {vk::RControl, false, false}, {vk::Space, false, false},   {vk::RControl, true, false},
      {vk::Space, true, true},
  };
  for (const auto& e : events) EXPECT_EQ(Queue(e.vk, 0, e.isUp), e.swallowed) << e.vk;
  for (const auto& e : events) {
    const TKeyPress k = Next();
    EXPECT_EQ(k.vk, e.vk);
    EXPECT_EQ(k.swallowed, e.swallowed) << e.vk;
  }
}

// Shift or Tab held with Space or Enter is the engine's shortcut: kept by a
// back end that can keep it; one that cannot lets it through, not marked
// as a key it failed to hold (the engine takes it back as before).
TEST_F(KeyQueue, ModeShortcutsAreKeptWhereTheBackEndCanKeepThem) {
  const struct {
    const char* name;
    bool flag, holdable;
    std::vector<uint16_t> held;
    uint16_t vk;
    bool swallowed;
  } cases[] = {
      {"Shift+Space", true, true, {vk::LShift}, vk::Space, true},
      {"right Shift+Enter", true, true, {vk::RShift}, vk::Return, true},
      {"Tab+Space", true, true, {vk::Tab}, vk::Space, true},
      {"Shift+letter", true, true, {vk::Shift}, 'A', false},
      {"Space alone", true, true, {}, vk::Space, false},
      {"Ctrl+Shift+Space", true, true, {vk::LControl, vk::LShift}, vk::Space, false},
      {"flag off", false, true, {vk::LShift}, vk::Space, false},
      {"not holdable", true, false, {vk::LShift}, vk::Space, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    queue.Clear();
    policy.modeShortcuts = c.flag;
    const TKeyFacts facts{false, c.holdable};
    for (uint16_t held : c.held) queue.Push(held, 0, false, facts, policy, layout);
    const TKeyPress key = queue.Push(c.vk, 0, false, facts, policy, layout);
    EXPECT_EQ(key.swallowed, c.swallowed);
    EXPECT_FALSE(key.unheld);
  }
  // Once the Shift is up the Space is the application's again.
  queue.Clear();
  policy.modeShortcuts = true;
  for (bool up : {false, true}) Queue(vk::LShift, 0, up);
  EXPECT_FALSE(Queue(vk::Space, 0, false));
  policy.modeShortcuts = false;
}

// Keys Completion Mode is going to change are kept by a back end that can
// keep them, and so are the keys after one while it waits for the engine,
// with their releases; one that cannot lets them through, unmarked.
TEST_F(KeyQueue, KeysCompletionModeWillChangeAreKeptWhereTheBackEndCanKeepThem) {
  struct TStep {
    uint16_t vk;
    bool up;
  };
  const struct {
    const char* name;
    bool spaceTakesOffer, letterGetsCapital, punctuation, holdable;
    std::vector<TStep> before;  // queued ahead, still waiting
    TStep key;
    bool swallowed, keptForEdit;
  } cases[] = {
      {"Space taking the offer", true, false, false, true, {}, {vk::Space, false}, true, true},
      {"capital letter", false, true, false, true, {}, {'T', false}, true, true},
      {"Space without an offer", false, true, false, true, {}, {vk::Space, false}, false, false},
      {"letter with Shift held", false, true, false, true, {{vk::LShift, false}}, {'T', false}, false, false},
      {"Shift+Space", true, false, false, true, {{vk::LShift, false}}, {vk::Space, false}, false, false},
      {"Ctrl+letter", false, true, false, true, {{vk::LControl, false}}, {'T', false}, false, false},
      {"not holdable", true, true, true, false, {}, {vk::Space, false}, false, false},
      {"letter behind a kept Space", true, false, false, true, {{vk::Space, false}}, {'S', false}, true, false},
      {"release of a kept Space", true, false, false, true, {{vk::Space, false}}, {vk::Space, true}, true, false},
      {"full stop", false, false, true, true, {}, {vk::OemPeriod, false}, true, true},
      {"digit", false, false, true, true, {}, {'1', false}, false, false},
      {"letter behind a passed one", false, false, false, true, {{'A', false}}, {'S', false}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    queue.Clear();
    policy.spaceTakesOffer = c.spaceTakesOffer;
    policy.letterGetsCapital = c.letterGetsCapital;
    policy.punctuationFollowed = c.punctuation;
    const TKeyFacts facts{false, c.holdable};
    for (const TStep& step : c.before) queue.Push(step.vk, 0, step.up, facts, policy, layout);
    // What the engine says once it has the keys ahead does not change the
    // fate of keys behind one kept for an edit.
    if (!c.before.empty()) policy.spaceTakesOffer = policy.letterGetsCapital = policy.punctuationFollowed = false;
    const TKeyPress key = queue.Push(c.key.vk, 0, c.key.up, facts, policy, layout);
    EXPECT_EQ(key.swallowed, c.swallowed);
    EXPECT_EQ(key.keptForEdit, c.keptForEdit);
    EXPECT_FALSE(key.unheld);
  }
  // Until the engine has typed the kept key, and every key kept behind it,
  // the next keys are kept too: one let through would land before their text.
  queue.Clear();
  policy.spaceTakesOffer = true;
  EXPECT_TRUE(Queue(vk::Space, 0, false));
  policy.spaceTakesOffer = false;
  EXPECT_TRUE(Queue('I', 0, false)) << "behind the kept Space";
  TKeyPress popped;
  ASSERT_TRUE(queue.Pop(popped));
  EXPECT_TRUE(Queue('T', 0, false)) << "behind a key kept behind the Space";
  ASSERT_TRUE(queue.Pop(popped));
  ASSERT_TRUE(queue.Pop(popped));
  EXPECT_TRUE(Queue('X', 0, false)) << "the engine is still acting on the keys it read";
  ASSERT_TRUE(queue.Pop(popped));
  // Once the engine comes back to an empty queue, the next keys are the application's.
  EXPECT_FALSE(queue.Pop(popped));
  EXPECT_FALSE(Queue('S', 0, false));
}

// A few keys by their X key codes: what a French (AZERTY) and a Dvorak layout
// give them, and what a US keyboard has at their places.
char16_t UsPlace(uint16_t, uint32_t code) {
  switch (code) {
    case 24: return u'q';
    case 25: return u'w';
    case 38: return u'a';
    case 47: return u';';
    case 58: return u'm';
    case 10: return u'1';
    default: return 0;
  }
}
char16_t French(uint16_t, uint32_t code) {
  switch (code) {
    case 24: return u'a';
    case 25: return u'z';
    case 38: return u'q';
    case 47: return u'm';
    case 58: return u',';
    case 10: return u'&';
    default: return 0;
  }
}
char16_t Dvorak(uint16_t, uint32_t code) {
  switch (code) {
    case 24: return u'\'';
    case 25: return u',';
    case 38: return u'a';
    case 47: return u's';
    case 58: return u'm';
    case 10: return u'1';
    default: return 0;
  }
}

TEST_F(KeyQueue, ChordsByPositionGiveSwallowedKeysTheirUsPlaces) {
  UsePlaces(&UsPlace);
  const struct {
    TKeyCharLookup layout;
    uint32_t code;
    bool swallowing, byPosition;
    char16_t ch;
  } cases[] = {
      {&French, 24, true, true, u'q'},    {&French, 38, true, true, u'a'},   {&French, 47, true, true, u';'},
      {&French, 58, true, true, u'm'},    {&Dvorak, 24, true, true, u'q'},   {&Dvorak, 25, true, true, u'w'},
      {&Dvorak, 47, true, true, u';'},
      {&French, 10, true, true, u'&'},    // no chord key at that place: the layout's character
      {&French, 24, false, true, u'a'},   // passed to the application: the layout's character
      {&French, 24, true, false, u'a'},   // the option off
      {&Dvorak, 25, true, false, u','},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " swallowing " << c.swallowing << " by position "
                                    << c.byPosition);
    UseLayout(c.layout);
    policy.printable = c.swallowing;
    policy.byPosition = c.byPosition;
    EXPECT_EQ(Queue('A', c.code, false), c.swallowing);
    EXPECT_EQ(Next().ch, c.ch);
  }
  policy.byPosition = false;
  UsePlaces(nullptr);
}

TEST_F(KeyQueue, WithoutAPositionLookupKeysKeepTheirLayoutsCharacters) {
  UseLayout(&French);
  policy.printable = true;
  policy.byPosition = true;
  Queue('A', 24, false);
  EXPECT_EQ(Next().ch, u'a');
  policy.byPosition = false;
}

TEST_F(KeyQueue, NinetyNineWaitAndTheHundredthEmptiesTheQueue) {
  policy.printable = true;
  for (int i = 0; i < 99; ++i) ASSERT_NO_THROW(Queue('A', 0, i % 2 == 1));
  EXPECT_THROW(Queue('B', 0, false), EAssertion);
  TKeyPress k;
  EXPECT_FALSE(queue.Pop(k)) << "after an overflow the queue reads as empty";
  // Queueing goes on normally afterwards.
  EXPECT_TRUE(Queue('C', 0, false));
  EXPECT_EQ(Next().ch, u'c');
  EXPECT_FALSE(queue.Pop(k));
}

TEST_F(KeyQueue, EventsComeOutInOrderAcrossTheWrap) {
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 60; ++i) Queue(static_cast<uint16_t>('A' + i % 26), static_cast<uint32_t>(i), false);
    for (int i = 0; i < 60; ++i) {
      const TKeyPress k = Next();
      EXPECT_EQ(k.scanCode, static_cast<uint32_t>(i));
      EXPECT_EQ(k.ch, static_cast<char16_t>('a' + i % 26));
    }
  }
}

TEST_F(KeyQueue, CountsWaitingEventsUpAndDown) {
  EXPECT_EQ(queue.Waiting(), 0u);
  for (int i = 0; i < 99; ++i) Queue('A', 0, i % 2 == 1);
  EXPECT_EQ(queue.Waiting(), 99u);
  Next();
  EXPECT_EQ(queue.Waiting(), 98u);
  for (int i = 0; i < 60; ++i) Next();
  Queue('B', 0, false);  // across the end of the ring
  EXPECT_EQ(queue.Waiting(), 39u);
}

TEST_F(KeyQueue, EmptyQueueLeavesTheRecordUntouched) {
  TKeyPress k;
  k.ch = u'z';
  k.vk = 90;
  k.scanCode = 7;
  k.down = true;
  k.isPrintable = true;
  EXPECT_FALSE(queue.Pop(k));
  EXPECT_EQ(k.ch, u'z');
  EXPECT_EQ(k.vk, 90);
  EXPECT_EQ(k.scanCode, 7u);
  EXPECT_TRUE(k.down);
}

TEST_F(KeyQueue, QueuedDownCharsLeaveTheQueueAlone) {
  Queue('A', 0, false);
  Queue('S', 0, false);
  Queue('A', 0, true);
  char16_t buf[8];
  ASSERT_EQ(queue.DownChars(buf, 8), 2u);
  EXPECT_EQ(std::u16string(buf, 2), u"as");
  EXPECT_EQ(queue.DownChars(buf, 1), 1u) << "never more than the buffer holds";
  EXPECT_EQ(buf[0], u'a');
  EXPECT_EQ(Next().ch, u'a');
  EXPECT_EQ(Next().ch, u's');
  EXPECT_FALSE(Next().down);
  EXPECT_EQ(queue.DownChars(buf, 8), 0u);
}

TEST_F(KeyQueue, WithoutABackEndOnlyLayoutFreeKeysHaveCharacters) {
  active = &layoutFree;
  struct Case { uint16_t vk; char16_t ch; };
  const Case cases[] = {{'Q', u'q'}, {'7', u'7'}, {vk::Space, 32}, {vk::Back, 8}, {vk::Oem1, 0}, {vk::Shift, 0}};
  for (const auto& c : cases) {
    Queue(c.vk, 0, false);
    const TKeyPress k = Next();
    EXPECT_EQ(k.ch, c.ch) << c.vk;
    EXPECT_EQ(k.isPrintable, c.ch != 0) << c.vk;
  }
}

TEST_F(KeyQueue, HookPathAllocatesNothing) {
  policy.printable = true;
  TKeyPress k;
  char16_t buf[KeyQueueSlots];
  const long probe = gAllocations.load();
  std::string(100, 'x').swap(*std::make_unique<std::string>());
  ASSERT_GT(gAllocations.load(), probe) << "the counter must see allocations";
  const long before = gAllocations.load();
  for (int i = 0; i < 1000; ++i) {
    Queue(static_cast<uint16_t>('A' + i % 26), 0, false);
    Queue(static_cast<uint16_t>('A' + i % 26), 0, true);
    queue.DownChars(buf, KeyQueueSlots);
    queue.Pop(k);
    queue.Pop(k);
  }
  EXPECT_EQ(gAllocations.load(), before);
}

TEST_F(KeyQueue, AProducerThreadAndAConsumerAgreeOnEveryEvent) {
  constexpr int kEvents = 20000;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (int i = 0; i < kEvents;) {
      // Stay below the overflow: wait while the queue is nearly full.
      if (queue.Waiting() >= 90) {
        std::this_thread::yield();
        continue;
      }
      Queue('K', static_cast<uint32_t>(i++), false);
    }
    done = true;
  });
  uint32_t expected = 0;
  TKeyPress k;
  for (;;) {
    const bool finished = done.load();  // read before the queue: nothing can follow it
    if (queue.Pop(k)) {
      EXPECT_EQ(k.scanCode, expected++);
    } else if (finished) {
      break;
    }
  }
  producer.join();
  EXPECT_EQ(expected, static_cast<uint32_t>(kEvents));
}
