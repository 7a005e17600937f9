// What a hint shows (its text mode) and what kind of reply it offers.
#pragma once

namespace vorn {

enum eTextMode { TM_REPLACE, TM_INCOMPLETE, TM_TIP, TM_WARN, TM_ALERT, TM_NONE, TM_TYPO };
enum eReplaceType { RT_COMPL, RT_SEQ, RT_NONE, RT_CHORD };

}  // namespace vorn
