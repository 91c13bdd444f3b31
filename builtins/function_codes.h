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
