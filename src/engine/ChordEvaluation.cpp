// Evaluating the pending chord: hold a prefix, type a word, type the
// syllables before the current one, or count a misschord.
#include "common/ChordTokens.h"
#include "common/DebugLog.h"
#include "common/Errors.h"
#include "common/Utf8.h"
#include "common/VornCommon.h"
#include "engine/KeyClasses.h"
#include "engine/VornEngine.h"
#include "settings/VornSettings.h"
#include "textmodel/replacer.h"

namespace vorn {

// In Chord Mode the missed keys are owed to the application (a fall-back
// types them); in Completion Mode they reached it already.
void TVornEngine::HandleMissChord() {
  const std::string syl = getSylStr(fCurrentChord);
  if (LogWants(logcat::KeySteps)) DebugLogF(logcat::KeySteps, "Misschord: %s", KeysHidden() ? "" : syl.c_str());
  if (fchordMode) {
    fPorts.hint->ShowAlert("Misschord: " + syl);
    fmissedChars += syl;
  }
  ResetChord();
}

bool TVornEngine::processPosChord(bool& isPrefix, bool& prevSent, bool forceEnd) {
  bool result = false;
  prevSent = false;
  try {
    const std::string chord = PendingChordStr();
    const std::string keys = getSylKeys(fCurrentChord);
    if (LogWants(logcat::Decisions)) {
      DebugLogF(logcat::Decisions,
                "processPosChord: \"%s\" fReplacer.Text \"%s\" chordMode: %s forceEnd %s %d %d %d %d", chord.c_str(),
                fReplacer->text().c_str(), BoolStr(fchordMode), BoolStr(forceEnd),
                static_cast<int>(fReplacer->replaceType()), static_cast<int>(keys.size()), fnumKeysDown, fmaxKeysDown);
      DebugLog(std::string("1 fCharsDown[space] = ") + (fCharsDown[' '] ? "-1" : "0"), logcat::Decisions);
    }
    const std::string saved = fReplacer->text();
    // In Completion Mode the letters typed before are on the screen already,
    // kept only in case a chord goes on from them: a special chord pressed
    // after them stands on its own.
    if (freplaceOn && !fchordMode && !fPrevChords.empty() && DoSpecialChord(getFullChordStr(fCurrentChord, {}))) {
      result = true;
    } else if (freplaceOn) {
      const bool strong = fchordMode || (!chord.empty() && chord[0] == '^' && keys.size() >= 2) || fmaxKeysDown >= 4;
      if (!strong) {
        result = DoSpecialChord(chord);
      } else {
        std::string unused, expansion;
        isPrefix = !forceEnd && fReplacer->getIsPrefix(chord, unused);
        std::string hintAfterPrefix = fReplacer->text();
        const bool found = fReplacer->getChord(chord, expansion);
        bool special = false;
        if (!found) special = DoSpecialChord(chord);
        if (isPrefix) {
          // The prefix hint wins over the lookup's.
          if (!found) fReplacer->setText(hintAfterPrefix);
          fReplacer->CancelSeqCompletion();
          UpdateHints();
        } else if (found || special) {
          if (expansion == CompletionToken) {
            SetChordMode(false, true);
            special = true;
          }
          if (!special) SendExpansion(expansion);
          result = true;
          ResetChord();
        } else {
          if (!fReplacer->text().empty()) hintAfterPrefix = fReplacer->text();
          std::string previous;
          if (fReplacer->getPrevChord(fPrevChords, previous)) {
            SendExpansion(previous);
            result = true;
            prevSent = true;
            fPrevChords.clear();
            fmissedChars = getSylKeys(fCurrentChord);
            updatePendingChord();  // the current syllable on its own
          } else if (!forceEnd) {
            fReplacer->SetMissedChord(hintAfterPrefix);
          }
        }
        // An unrecognised chord attempt does not disturb the completion hint.
        if (!result && !fchordMode) fReplacer->setText(saved);
        if (fReplacer->text() != saved && !special) UpdateHints();
        if (!fchordMode && !result && isPrefix && fSettings->UseChords()) {
          // A chord started while typing: finish it in Chord Mode, for one word.
          foneWordMode = true;
          SetChordMode(true, false);
          SendBackSpaces(static_cast<int>(Utf8Length(fcurrent)));
        }
      }
    }
    if (forceEnd || result) fmaxKeysDown = 0;
    if (LogWants(logcat::Decisions))
      DebugLogF(logcat::Decisions, "fReplacer.Text \"%s\" %s %s %s \"%s\" %d", fReplacer->text().c_str(),
                BoolStr(result), BoolStr(isPrefix), BoolStr(fchordMode), saved.c_str(),
                static_cast<int>(fReplacer->replaceType()));
  } catch (const EMissChord&) {
    HandleMissChord();
    result = false;
  }
  return result;
}

void TVornEngine::updatePendingChord() {
  if (fTestMode && LogWants(logcat::KeySteps)) {
    try {
      DebugLogF(logcat::KeySteps, "updatePendingChord: \"%s\"", PendingChordStr().c_str());
    } catch (const EMissChord&) {
      HandleMissChord();
      return;
    }
  }
  bool isPrefix = false, prevSent = false;
  processPosChord(isPrefix, prevSent, false);
}

void TVornEngine::ProcessPendingChord(bool forceEnd, bool isSpace, bool again) {
  std::string chord;
  bool missed = false;
  try {
    chord = PendingChordStr();
  } catch (const EMissChord&) {
    missed = true;
  }
  if (LogWants(logcat::KeySteps))
    DebugLogF(logcat::KeySteps, "ProcessPendingChord: \"%s\", \"%s\"  \"%s\"", chord.c_str(), BoolStr(forceEnd),
              BoolStr(again));
  if (missed) HandleMissChord();

  bool popped = false;
  if (!HasCurrentSyllable()) {
    PopSyllable();
    popped = true;  // the last finished syllable is evaluated again, as the end
  }
  if (HasCurrentSyllable()) {
    bool isPrefix = false, prevSent = false;
    const bool processed = processPosChord(isPrefix, prevSent, forceEnd);
    if (processed || isPrefix || !fchordMode)
      fmissedChordCount = 0;
    else
      ++fmissedChordCount;
    if (processed) fmissedChars = prevSent ? getSylKeys(fCurrentChord) : std::string();
    if (!popped && fmissedChordCount > fSettings->AllowedMischords()) ResetChord();
    if (!processed && !fchordMode) ResetChord();
    if (!processed && fmissedChordCount > 0 && forceEnd) ResetChord();
    // A prefix, or a tolerated misschord, may combine with the next syllable;
    // after a reset there is nothing left to combine.
    if ((fmissedChordCount > 0 || isPrefix) && (popped || fnumKeysDown == 0) && HasCurrentSyllable())
      PushSyllable();
    if (processed) fPrevious[0] += ' ';
    if (processed && !isPrefix) ProcessPendingChord(forceEnd, false, true);
  } else if (isSpace && fchordMode) {
    // Space ended an empty chord: the hook swallowed it, so type it here.
    if (!fReplacer->seqStr().empty())
      SendExpansion(fReplacer->seqStr());
    else
      SendString(" ", false);
  }
  fsyllState = SY_READY;
}

void TVornEngine::SendExpansion(const std::string& expansion) {
  if (expansion.empty()) return;
  std::string text = expansion;
  bool doBackSpace = false, spaceAfter = true;
  const bool isToken = expansion[0] == '%';
  if (const TPunctuationToken* token = FindPunctuationToken(expansion)) {
    text.assign(1, token->typed);
    spaceAfter = token->blankAfter;
    if (token->call == TTokenCall::Punct)
      fReplacer->DoPunct(doBackSpace);
    else if (token->call == TTokenCall::EndSentence)
      fReplacer->EndSentence('.', doBackSpace, spaceAfter);
  }
  // Any other text beginning with '%' (a user's own) is typed as it stands.
  if (doBackSpace) SendBackSpaces(1);
  if (spaceAfter) text += ' ';
  if (!fchordMode)
    ReplaceWord(fmissedChars, text);  // the chord's keys were typed on the screen
  else
    SendString(text, false);
  PushPrevious(text);
  if (!isToken) {
    fReplacer->OnPhraseCompleted(trim_char(text, ' '), fPrevious[0], fPrevious[1]);
    fReplacer->UpdateWordSeq(fPrevious[0], fPrevious[1], fPrevious[2], fPrevious[3]);
  }
  fcurrent.clear();
  fmissedChars.clear();
  fReplacer->DoneCompletion();
  if (foneWordMode) {
    if (fchordMode) SetChordMode(false, true);
    foneWordMode = false;
  } else {
    UpdateHints();
  }
  fmissedChordCount = 0;
}

void TVornEngine::FallBackToCompletion() {
  SetChordMode(false, true);
  // A sentence's first letter is typed as its capital at once: the word
  // tracking that follows would put it right with a backspace, which finds
  // the last of the keys typed here, not the first.
  if (!feditMode && fcurrent.empty() && SentenceStartGetsCapital() && !fmissedChars.empty())
    fmissedChars[0] = static_cast<char>(UpperAscii(static_cast<unsigned char>(fmissedChars[0])));
  SendString(fmissedChars, false);
  ResetChord();
  fmissedChordCount = 0;
}

}  // namespace vorn
