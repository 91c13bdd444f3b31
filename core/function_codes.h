// Function codes of the FUNCTION command. The code alone decides how many
// arguments are taken: 0-8 none, 9-65 one, 66-96 two, 97-109 three, 110-115 four,
// 116-117 five, 118-119 six. GUI codes are listed with the GUI bridge.
#pragma once

namespace kob {

enum function_code {
    FN_RAN = 0,
    FN_DATE = 1,
    FN_TIME = 2,
    FN_INKEY = 9,
    FN_SIN = 10, FN_ASIN = 11, FN_COS = 12, FN_ACOS = 13, FN_TAN = 14, FN_ATAN = 15,
    FN_SYSTEM_S = 16,
    FN_SYSTEM = 17,
    FN_PEEK = 18,
    FN_PEEK_S = 19,
    FN_PEEKFILE = 20,
    FN_TELL = 21,
    FN_EXP = 22,
    FN_LOG = 23,
    FN_LEN = 24,
    FN_STR = 25,
    FN_SQRT = 26,
    FN_SQR = 27,
    FN_FRAC = 28,
    FN_ABS = 29,
    FN_SIG = 30,
    FN_RAN1 = 31,
    FN_INT = 32,
    FN_VAL = 33,
    FN_ASC = 34,
    FN_HEX = 35,
    FN_BIN = 36,
    FN_DEC = 37,
    FN_UPPER = 38,
    FN_LOWER = 39,
    FN_LTRIM = 40,
    FN_RTRIM = 41,
    FN_TRIM = 42,
    FN_CHR = 43,
    FN_DEC2 = 66,
    FN_ATAN2 = 67,
    FN_LEFT = 68,
    FN_AND = 69,
    FN_OR = 70,
    FN_EOR = 71,
    FN_LOG2 = 72,
    FN_RIGHT = 73,
    FN_INSTR = 74,
    FN_RINSTR = 75,
    FN_STR2 = 76,
    FN_MOD = 77,
    FN_MIN = 78,
    FN_MAX = 79,
    FN_PEEK_S2 = 80,
    FN_MID = 81,
    FN_MID3 = 97,
    FN_INSTR3 = 98,
    FN_RINSTR3 = 99,
    FN_STR3 = 100,
    FN_GETSCREEN = 110,

    // The GUI functions, named after their handlers in the GUI bridge.
    FN_GETMESSAGES = 3,       // message$
    FN_NUMWINDOWS = 4,        // window count
    FN_CLIPBOARDPASTE = 5,    // clipboard paste$
    FN_ISCOMPUTERON = 6,      // iscomputeron
    FN_GETMOUSEIN = 7,        // mousemove$
    FN_GETTRANSLATION = 44,   // translate$(s$)
    FN_GETMOUSEMESSAGES = 45, // mouse message$(s$)
    FN_ISMOUSEIN = 46,        // ismousein(s$)
    FN_TEXTCONTROLGET = 47,   // textcontrol get$ s$
    FN_KEYBOARDMESSAGES = 48, // keyboard message$(s$)
    FN_COLUMNBOXCOUNT = 49,   // columnbox count s$
    FN_CALENDAR2 = 50,        // calendar get$ s$
    FN_LISTBOXCOUNT = 51,     // listbox count s$
    FN_TREEBOXCOUNT = 52,     // treebox count s$
    FN_STACKVIEWGET = 53,     // stackview get s$
    FN_SPINCONTROLGET = 54,   // spincontrol get s$
    FN_DROPBOXCOUNT = 55,     // dropbox count s$
    FN_SLIDERGET = 56,        // slider get s$
    FN_TEXTGET = 57,          // textedit get$ s$
    FN_DRAWGET3 = 58,         // draw get$ s$
    FN_TABVIEWGET = 59,       // tabview get s$
    FN_LISTBOXGETNUM = 60,    // listbox get s$
    FN_DROPBOXGETNUM = 61,    // dropbox get s$
    FN_COLUMNBOXGETNUM = 62,  // columnbox get s$
    FN_TREEBOXGETNUM = 63,    // treebox get s$
    FN_SOUND = 64,            // sound play s$
    FN_WINDOWGETNUM = 82,     // window get s$, s$
    FN_VIEWGETNUM = 83,       // view get s$, s$
    FN_LISTBOXGET = 84,       // listbox get$ s$, n
    FN_TREEBOXGET = 85,       // treebox get$ s$, n
    FN_SCROLLBARGET = 86,     // scrollbar get s$, s$
    FN_SPLITVIEWGET = 87,     // splitview get s$, s$
    FN_DROPBOXGET = 88,       // dropbox get$ s$, n
    FN_COLORCONTROLGET = 89,  // colorcontrol get s$, s$
    FN_TEXTGET2 = 90,         // textedit get s$, s$
    FN_DRAWGET2 = 91,         // draw get s$, s$
    FN_TEXTGET3 = 92,         // textedit get$ s$, n
    FN_MESSAGESEND = 93,      // message send s$, s$
    FN_THREADKILL = 94,       // thread remove s$, n
    FN_THREADGET = 95,        // thread get s$, s$
    FN_COLUMNBOXGET = 101,    // columnbox get$ s$, n, n
    FN_DRAWGET1 = 102,        // draw get s$, s$, s$
    FN_TEXTGET4 = 103,        // textedit get s$, s$, n
    FN_TEXTGET5 = 104,        // textedit get s$, s$, s$
    FN_PRINTER = 105,         // printer s$, s$, s$
    FN_GETLOADFILEPANEL = 106,// filepanel s$, s$, s$
    FN_TREEBOXGETOPT = 107,   // treebox get s$, s$, n
    FN_BITMAPSAVE = 108,      // bitmap save s$, s$, s$
    FN_CREATEIMAGE = 111,     // draw image n, n, s$, s$
    FN_POPUPMENU = 112,       // popupmenu n, n, s$, s$
    FN_GETSAVEFILEPANEL = 113,// filepanel s$, s$, s$, s$
    FN_DRAWGET4 = 114,        // draw get n, n, s$, s$
    FN_NEWALERT = 116,        // alert s$, s$, s$, s$, s$
    FN_CREATESVG = 118,       // svg n, n to n, n, s$, s$
    FN_CREATEIMAGE2 = 119,    // draw image n, n to n, n, s$, s$

    FN_CODE_COUNT = 120,      // codes are below this
};

inline int function_arg_count(int code)
{
    if (code <= 8) return 0;
    if (code <= 65) return 1;
    if (code <= 96) return 2;
    if (code <= 109) return 3;
    if (code <= 115) return 4;
    if (code <= 117) return 5;
    return 6;
}

} // namespace kob
