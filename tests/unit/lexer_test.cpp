// The scanner and the library records, seen from the parser's side: texts are
// scanned into token lists and compared with what the grammar relies on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/command.h"
#include "core/diag.h"
#include "driver/driver.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/library.h"
#include "frontend/parse_state.h"
#include "frontend/parser.h"
#include "grammar.hpp"

namespace {

using namespace kob;

// The names come from the token constants themselves: #t + 1 is the spelling without its leading
// t, so tSEP reads "SEP". Null means that the code is not in the list, and describe() then falls
// back to the character or the number.
const char *token_name(int code)
{
    switch (code) {
#define NAME(t) case t: return #t + 1;
    NAME(tSEP) NAME(tFNUM) NAME(tSYMBOL) NAME(tSTRSYM) NAME(tDOCU) NAME(tDIGITS) NAME(tSTRING)
    NAME(tEOPROG) NAME(tIMPORT) NAME(tLABEL) NAME(tPRINT) NAME(tPRINTER) NAME(tIF) NAME(tTHEN)
    NAME(tENDIF) NAME(tELSIF) NAME(tEQU) NAME(tNEQ) NAME(tLTN) NAME(tLEQ) NAME(tGTN) NAME(tGEQ)
    NAME(tPOW) NAME(tNOT) NAME(tAT) NAME(tENDSUB) NAME(tWEND) NAME(tSEND) NAME(tSUB) NAME(tCOLOUR)
    NAME(tDIM) NAME(tEOR) NAME(tWAIT) NAME(tBELL) NAME(tARDIM) NAME(tARSIZE) NAME(tGOTO)
    NAME(tEND) NAME(tNEW) NAME(tMSEND) NAME(tMYEOF) NAME(tTOKENALT) NAME(tSPLITALT)
    NAME(tEXECUTE2) NAME(tEXECUTE) NAME(tSYSTEM2) NAME(tSYSTEM) NAME(tPEEK2) NAME(tPEEK)
    NAME(tNUMMESSAGE) NAME(tMESSAGE) NAME(tGETNUM) NAME(tGET) NAME(tPUTCHAR) NAME(tGETCHAR)
    NAME(tLEFT) NAME(tMID) NAME(tSTR) NAME(tINKEY) NAME(tRUNTIME_CREATED_SUB) NAME(tEXPORT)
    NAME(tMOD) NAME(tSWITCH) NAME(tDOT) NAME(tWHILE) NAME(tWINDOW) NAME(tOPEN) NAME(tLINE)
    NAME(tINPUT) NAME(tAND) NAME(tOR) NAME(tPASTE) NAME(tMOUSEMOVE) NAME(tTRANSLATE)
#undef NAME
    default: return nullptr;
    }
}

// The text of one value of the kinds that carry a string.
std::string take_string(char *s)
{
    // A null text is what the scanner delivers for a string whose closing quote is missing, so it
    // needs a form of its own that the tables can show.
    if (!s)
        return "null";
    return s; // the text stays with the lexer's blocks
}

// Reads yylval as well as the code, so it must be called before the next yylex() overwrites the
// value. Codes from 1 to 255 are plain characters and are shown in quotes; other codes missing
// from token_name() show as T and their number.
std::string describe(int code)
{
    std::string out;
    if (const char *name = token_name(code)) {
        out = name;
    } else if (code > 0 && code < 256) {
        out = "'";
        out += static_cast<char>(code);
        out += "'";
    } else {
        out = "T" + std::to_string(code);
    }
    switch (code) {
    case tSEP: out += "(" + std::to_string(yylval.sep) + ")"; break;
    case tFNUM: {
        // %g keeps six significant digits, hence 3.14159 for pi in the tables, and drops a
        // trailing ".0".
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%g)", yylval.fnum);
        out += buf;
        break;
    }
    case tSYMBOL: case tSTRSYM: case tDOCU: case tDIGITS: case tSTRING:
        out += "(" + take_string(yylval.string) + ")";
        break;
    default: break;
    }
    return out;
}

// Scans the tokens that yylex delivers up to the end of input. With
// one_line_if, every IF is taken for a one-line IF and owes an ENDIF, as the
// parser would decide after its condition.
std::vector<int> codes;
// Works on whatever input is open already, so it serves streams and opened strings as well as
// scan(). The limit counts tokens and ends the loop if the scanner never reports the end of input;
// a text with more tokens needs a larger one.
std::string scan_open(bool one_line_if = false, size_t limit = 10000)
{
    std::string out;
    // The raw codes of the latest scan are kept for count_tokens(), which would otherwise also
    // count those of earlier scans.
    codes.clear();
    for (size_t i = 0; i < limit; i++) {
        int t = yylex();
        codes.push_back(t);
        if (!out.empty())
            out += ' ';
        out += describe(t);
        // The count has to go up before the next yylex(), since the scanner looks at it when it
        // reaches the end of the line to decide how many ENDIF tokens it owes.
        if (t == tIF && one_line_if)
            fi_pending++;
        if (t == tEOPROG)
            break;
    }
    return out;
}

std::string scan(const char *text, bool one_line_if = false)
{
    open_main(nullptr, text, "test");
    return scan_open(one_line_if);
}

// Also the base of Library, whose tests need the same starting state.
class Lexer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite set-up runs once for Lexer and again for Library, which inherits it, so the
        // static flag keeps initialize() to a single call.
        static bool initialised = false;
        infolevel = WARNING;
        if (!initialised)
            initialize();
        initialised = true;
    }
    void SetUp() override
    {
        // All of these are globals shared with the parser. Tests change them, some without putting
        // them back, so each one is set again before every test.
        program_state = STATE_COMPILING;
        interactive = false;
        check_compat = false;
        is_bound = false;
        fi_pending = 0;
        yylineno = 1;
    }
};

struct Case {
    const char *text;
    const char *tokens;
};

// Every text is opened anew, so the cases do not depend on one another, and a mismatch is reported
// with its text while the rest still run.
void expect_all(const std::vector<Case> &cases, bool one_line_if = false)
{
    for (const auto &c : cases)
        EXPECT_EQ(scan(c.text, one_line_if), c.tokens) << "text: " << c.text;
}

// A keyword counts only as a whole word: letters, digits, an underscore or a dollar sign behind it
// make it a name, so print$ is a string variable. "endsub" in one word is an ordinary name too,
// unlike "end sub" in the next test.
TEST_F(Lexer, KeywordsIgnoreCaseAndNeedAWordEnd)
{
    expect_all({
        {"print", "PRINT EOPROG"},
        {"PrInT", "PRINT EOPROG"},
        {"PRINT x", "PRINT SYMBOL(x) EOPROG"},
        {"printer", "PRINTER EOPROG"},
        {"PrInTeR", "PRINTER EOPROG"},
        {"prints", "SYMBOL(prints) EOPROG"},
        {"print1", "SYMBOL(print1) EOPROG"},
        {"print_", "SYMBOL(print_) EOPROG"},
        {"print$", "STRSYM(print$) EOPROG"},
        {"?", "PRINT EOPROG"},
        {"new", "NEW EOPROG"},
        {"endsub", "SYMBOL(endsub) EOPROG"},
        {"runtime_created_sub", "RUNTIME_CREATED_SUB EOPROG"},
        {"mod", "MOD EOPROG"},
        {"dot doc", "DOT DOCU() EOPROG"},
    });
}

// The two halves may be joined by blanks, a tab or a hyphen. A dollar sign after "end switch" is
// taken in with the token, while endifx and fi_ are names because the word goes on.
TEST_F(Lexer, ClosingWords)
{
    expect_all({
        {"end if", "ENDIF EOPROG"},
        {"END    IF", "ENDIF EOPROG"},
        {"end\tif", "ENDIF EOPROG"},
        {"end-if", "ENDIF EOPROG"},
        {"endif", "ENDIF EOPROG"},
        {"EndIf", "ENDIF EOPROG"},
        {"fi", "ENDIF EOPROG"},
        {"endifx", "SYMBOL(endifx) EOPROG"},
        {"endif2", "SYMBOL(endif2) EOPROG"},
        {"fix", "SYMBOL(fix) EOPROG"},
        {"fi_", "SYMBOL(fi_) EOPROG"},
        {"end", "END EOPROG"},
        {"end sub", "ENDSUB EOPROG"},
        {"end while", "WEND EOPROG"},
        {"end-while", "WEND EOPROG"},
        {"end switch", "SEND EOPROG"},
        {"end switch$", "SEND EOPROG"},
        {"end-switch", "SEND EOPROG"},
        {"end-switch$", "SEND EOPROG"},
        {"send", "MSEND EOPROG"},
    });
}

// The 2 in a token's name does not stand for the same spelling everywhere: execute$ and peek$ give
// the 2, but for SYSTEM it is the form without the dollar sign. "==" is no token of its own and
// comes as two EQU, just as "!=" comes as NOT and EQU.
TEST_F(Lexer, KeywordsWithTokensOfTheirOwn)
{
    expect_all({
        {"execute$ execute", "EXECUTE2 EXECUTE EOPROG"},
        {"system system$", "SYSTEM2 SYSTEM EOPROG"},
        {"peek$ peek", "PEEK2 PEEK EOPROG"},
        {"token$ split$", "TOKENALT SPLITALT EOPROG"},
        {"message message$", "NUMMESSAGE MESSAGE EOPROG"},
        {"get get$", "GETNUM GET EOPROG"},
        {"eof", "MYEOF EOPROG"},
        {"subroutine elseif elsif", "SUB ELSIF ELSIF EOPROG"},
        {"color colour", "COLOUR COLOUR EOPROG"},
        {"redim dim", "DIM DIM EOPROG"},
        {"xor", "EOR EOPROG"},
        {"putscreen getscreen$", "PUTCHAR GETCHAR EOPROG"},
        {"pause sleep wait", "WAIT WAIT WAIT EOPROG"},
        {"beep", "BELL EOPROG"},
        {"arraydim arraydimension arraysize", "ARDIM ARDIM ARSIZE EOPROG"},
        {"left$ mid$ str$ inkey$", "LEFT MID STR INKEY EOPROG"},
        {"paste$ mousemove$ translate$", "PASTE MOUSEMOVE TRANSLATE EOPROG"},
        {"<> <= >= < > = ^ ** ! @", "NEQ LEQ GEQ LTN GTN EQU POW POW NOT AT EOPROG"},
        {"== !=", "EQU EQU NOT EQU EOPROG"},
        {"( ) + , ; - * . / #", "'(' ')' '+' ',' ';' '-' '*' '.' '/' '#' EOPROG"},
    });
}

TEST_F(Lexer, NumbersNamesAndConstants)
{
    expect_all({
        {"10", "LABEL SYMBOL(10) EOPROG"},
        {"x 10", "SYMBOL(x) DIGITS(10) EOPROG"},
        {"x 1.5", "SYMBOL(x) FNUM(1.5) EOPROG"},
        {"x 1.", "SYMBOL(x) FNUM(1) EOPROG"},
        {"x .25", "SYMBOL(x) FNUM(0.25) EOPROG"},
        {"x 1e3 2E-2 3.5e+1", "SYMBOL(x) FNUM(1000) FNUM(0.02) FNUM(35) EOPROG"},
        {"x .", "SYMBOL(x) '.' EOPROG"},
        {"x 1e", "SYMBOL(x) DIGITS(1) SYMBOL(e) EOPROG"},
        {"pi euler true false", "FNUM(3.14159) FNUM(2.71828) FNUM(1) FNUM(0) EOPROG"},
        {"PI", "FNUM(3.14159) EOPROG"},
        {"pie", "SYMBOL(pie) EOPROG"},
        {"a.b util.x$ _a1", "SYMBOL(a.b) STRSYM(util.x$) SYMBOL(_a1) EOPROG"},
        {"a.b.c", "SYMBOL(a.b) '.' SYMBOL(c) EOPROG"},
        {"numparams", "SYMBOL(numparams) EOPROG"},
        {"numparam", "SYMBOL(numparams) EOPROG"},
        {"NumParams()", "SYMBOL(numparams) EOPROG"},
        {"numparam ( )", "SYMBOL(numparams) EOPROG"},
        {"numparamsx", "SYMBOL(numparamsx) EOPROG"},
    });
}

// Digits that open a line become LABEL and SYMBOL, with a SEP(0) so that a statement may follow on
// the same line. A line end right behind the number serves as the separator instead. After a
// colon, or after a string that itself contains the line end, digits are plain DIGITS.
TEST_F(Lexer, LineNumbers)
{
    expect_all({
        {"10 print", "LABEL SYMBOL(10) SEP(0) PRINT EOPROG"},
        {"   10 print", "LABEL SYMBOL(10) SEP(0) PRINT EOPROG"},
        {"\t20 goto 10", "LABEL SYMBOL(20) SEP(0) GOTO DIGITS(10) EOPROG"},
        {"10\nprint", "LABEL SYMBOL(10) SEP(1) PRINT EOPROG"},
        {"print\n20 x\n", "PRINT SEP(1) LABEL SYMBOL(20) SEP(0) SYMBOL(x) SEP(1) EOPROG"},
        {"1.5", "FNUM(1.5) EOPROG"},
        {"10.5 x", "FNUM(10.5) SYMBOL(x) EOPROG"},
        {"10print", "LABEL SYMBOL(10) SEP(0) PRINT EOPROG"},
        {"x:10", "SYMBOL(x) SEP(0) DIGITS(10) EOPROG"},
        {"\"a\n\"10", "STRING(a\n) DIGITS(10) EOPROG"},
    });
}

// The value of SEP is the number of line ends it stands for, and one token takes two at most:
// three in a row give SEP(2) SEP(1). The parser adds these values up to keep its line number, so
// the sum must match the text.
TEST_F(Lexer, SeparatorsCountLines)
{
    expect_all({
        {"a:b", "SYMBOL(a) SEP(0) SYMBOL(b) EOPROG"},
        {"a\nb", "SYMBOL(a) SEP(1) SYMBOL(b) EOPROG"},
        {"a\n\nb", "SYMBOL(a) SEP(2) SYMBOL(b) EOPROG"},
        {"a\n\n\nb", "SYMBOL(a) SEP(2) SEP(1) SYMBOL(b) EOPROG"},
        {"a\r\nb", "SYMBOL(a) SEP(1) SYMBOL(b) EOPROG"},
        {"a \v\f b", "SYMBOL(a) SYMBOL(b) EOPROG"},
    });
}

// "#" and "'" start a comment only in the first column; elsewhere they are ordinary characters.
// REM works anywhere a word can stand and gives a SEP(0) if a blank or a colon follows, but before
// other characters it vanishes, so rem.5 is just 0.5. DOC takes away one blank and keeps the rest
// of the line, which is why the second blank survives in one case.
TEST_F(Lexer, Comments)
{
    expect_all({
        {"# comment\nprint", "SEP(1) PRINT EOPROG"},
        {"#!/usr/bin/kob -check\nx", "SEP(1) SYMBOL(x) EOPROG"},
        {"' comment\nprint", "SEP(1) PRINT EOPROG"},
        {" # x", "'#' SYMBOL(x) EOPROG"},
        {"print ' x", "PRINT ''' SYMBOL(x) EOPROG"},
        {"x\n# c\ny", "SYMBOL(x) SEP(1) SEP(1) SYMBOL(y) EOPROG"},
        {"x\n# last line", "SYMBOL(x) SEP(1) SEP(0) EOPROG"},
        {"rem hello world\nprint", "SEP(0) SEP(1) PRINT EOPROG"},
        {"REM\tx", "SEP(0) EOPROG"},
        {"rem\nprint", "SEP(1) PRINT EOPROG"},
        {"x: rem y\n", "SYMBOL(x) SEP(0) SEP(0) SEP(1) EOPROG"},
        {"remark", "SYMBOL(remark) EOPROG"},
        {"rem2", "SYMBOL(rem2) EOPROG"},
        {"rem:x", "SEP(0) SYMBOL(x) EOPROG"},
        {"rem(", "'(' EOPROG"},
        {"rem.5", "FNUM(0.5) EOPROG"},
        {"rem\"s\"", "STRING(s) EOPROG"},
        {"x // y\nz", "SYMBOL(x) SEP(0) SEP(1) SYMBOL(z) EOPROG"},
        {"doc", "DOCU() EOPROG"},
        {"doc  some words", "DOCU( some words) EOPROG"},
        {"docu\nx", "DOCU() SEP(1) SYMBOL(x) EOPROG"},
        {"documentation is here", "DOCU(is here) EOPROG"},
        {"docs", "SYMBOL(docs) EOPROG"},
        {"DOC Hello", "DOCU(Hello) EOPROG"},
    });
}

// "\x" takes up to two hex digits, so \x414 is "A" and then "4"; with no digit, or with 00, the
// text ends there. An unknown escape such as \q keeps its backslash. A string may run over a line
// end if its quote is closed later; if it never is, the token carries a null text and the rest of
// the input is gone, but without any line end the quote is a character by itself.
TEST_F(Lexer, Strings)
{
    expect_all({
        {"\"abc\"", "STRING(abc) EOPROG"},
        {"\"\"", "STRING() EOPROG"},
        {"\"a\\\"b\"", "STRING(a\"b) EOPROG"},
        {"\"a\\\\\" x", "STRING(a\\) SYMBOL(x) EOPROG"},
        {"\"a\\\\\\\"b\"", "STRING(a\\\"b) EOPROG"},
        {"\"\\x41\\x4a\\x4A\"", "STRING(AJJ) EOPROG"},
        {"\"\\x7\"", "STRING(\a) EOPROG"},
        {"\"\\x414\"", "STRING(A4) EOPROG"},
        {"\"\\q\"", "STRING(\\q) EOPROG"},
        {"\"ab\\x\"", "STRING(ab) EOPROG"},
        {"\"ab\\xg\"", "STRING(ab) EOPROG"},
        {"\"ab\\x00cd\"", "STRING(ab) EOPROG"},
        {"\"\\a\\b\\f\\n\\r\\t\\v\"", "STRING(\a\b\f\n\r\t\v) EOPROG"},
        {"\"\\'\\?\\\\\"", "STRING('?\\) EOPROG"},
        {"\"line one\nline two\"", "STRING(line one\nline two) EOPROG"},
        {"\"a\" + \"b\"", "STRING(a) '+' STRING(b) EOPROG"},
        {"print \"abc\nx\n", "PRINT STRING(null) EOPROG"},
        {"print \"abc", "PRINT '\"' SYMBOL(abc) EOPROG"},
        {"\"a\\\"b\nc\n", "STRING(null) EOPROG"},
    });
}

// Control characters and bytes above 0x7e are delivered as a ' ' token, not skipped as real blanks
// are, so the grammar can refuse them. Odd but printable characters come through as themselves.
TEST_F(Lexer, StrangeCharactersBecomeBlanks)
{
    expect_all({
        {"print \x01", "PRINT ' ' EOPROG"},
        {"x \x7f y", "SYMBOL(x) ' ' SYMBOL(y) EOPROG"},
        {"x \xe4", "SYMBOL(x) ' ' EOPROG"},
        {"x $ % & [ ] { } | ~ `",
         "SYMBOL(x) '$' '%' '&' '[' ']' '{' '}' '|' '~' '`' EOPROG"},
    });
}

// At the line end the scanner first gives one ENDIF for each IF still owed and only then the SEP,
// which keeps its full line count. A colon does not end the IF. An unclosed string crosses the
// line end, so there the ENDIF comes even before the string.
TEST_F(Lexer, OneLineIfGetsItsEndif)
{
    expect_all(
        {
            {"if x print 1\n", "IF SYMBOL(x) PRINT DIGITS(1) ENDIF SEP(1) EOPROG"},
            {"if x print 1\n\ny", "IF SYMBOL(x) PRINT DIGITS(1) ENDIF SEP(2) SYMBOL(y) EOPROG"},
            {"if a if b c\n", "IF SYMBOL(a) IF SYMBOL(b) SYMBOL(c) ENDIF ENDIF SEP(1) EOPROG"},
            {"if a b:c\n", "IF SYMBOL(a) SYMBOL(b) SEP(0) SYMBOL(c) ENDIF SEP(1) EOPROG"},
            {"if a b rem c\n", "IF SYMBOL(a) SYMBOL(b) SEP(0) ENDIF SEP(1) EOPROG"},
            {"if a b rem\n", "IF SYMBOL(a) SYMBOL(b) ENDIF SEP(1) EOPROG"},
            {"10 if a b\n", "LABEL SYMBOL(10) SEP(0) IF SYMBOL(a) SYMBOL(b) ENDIF SEP(1) EOPROG"},
            {"if a print \"x\ny\n", "IF SYMBOL(a) PRINT ENDIF STRING(null) EOPROG"},
        },
        true);
    // A block IF owes nothing.
    EXPECT_EQ(scan("if x then\nprint\nendif\n"),
              "IF SYMBOL(x) THEN SEP(1) PRINT SEP(1) ENDIF SEP(1) EOPROG");
}

TEST_F(Lexer, ColonInOneLineIfWarnsUnderCheck)
{
    // The warning needs three things together: the check switched on, a pending one-line IF and a
    // colon before the line ends. The two scans further down each take one of them away and must
    // stay silent.
    check_compat = true;
    testing::internal::CaptureStderr();
    scan("if x print 1:print 2\n", true);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("---Warning"), std::string::npos) << err;
    EXPECT_NE(err.find(": short-if has changed in version 2.71\n"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    // Without the second argument fi_pending stays 0, as it does when the parser has seen THEN.
    scan("if x then print 1:print 2\nendif\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    check_compat = false;
    testing::internal::CaptureStderr();
    scan("if x print 1:print 2\n", true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Lexer, InteractiveInputEndsAtAnEmptyLine)
{
    interactive = true;
    // In interactive mode two line ends in a row finish the input, so the second PRINT is never
    // delivered. Otherwise the same blank line only adds to the separator.
    EXPECT_EQ(scan("print 1\n\nprint 2\n"), "PRINT DIGITS(1) EOPROG");
    interactive = false;
    EXPECT_EQ(scan("print 1\n\nprint 2"), "PRINT DIGITS(1) SEP(2) PRINT DIGITS(2) EOPROG");
}

TEST_F(Lexer, EndOfInputStaysEndOfInput)
{
    EXPECT_EQ(scan("x"), "SYMBOL(x) EOPROG");
    EXPECT_EQ(include_stack_ptr, -1);
    // The parser may ask again after the end. The answer must be the same, and the include stack
    // must stay at -1 and not be popped any further.
    EXPECT_EQ(yylex(), tEOPROG);
    EXPECT_EQ(include_stack_ptr, -1);
}

TEST_F(Lexer, CompiledTextAfterAFinishedParse)
{
    EXPECT_EQ(scan("if a b"), "IF SYMBOL(a) SYMBOL(b) EOPROG");
    // open_string() has to clear this debt; otherwise the first line end below would bring an
    // ENDIF that no IF asked for.
    fi_pending = 1; // as a parse given up inside a one-line IF leaves it
    // Several rounds show that reaching the end of one opened string leaves the scanner fit to
    // take the next. The text ends in a REM without a line end, which gives no token.
    for (int round = 0; round < 3; round++) {
        open_string("print 2\nrem");
        EXPECT_EQ(scan_open(), "PRINT DIGITS(2) SEP(1) EOPROG");
        EXPECT_EQ(include_stack_ptr, -1);
    }
    open_string("10 x");
    EXPECT_EQ(scan_open(), "LABEL SYMBOL(10) SEP(0) SYMBOL(x) EOPROG");
}

TEST_F(Lexer, StreamInput)
{
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("10 print \"hi\"\n# c\nx$=1.5\n", f);
    // Writing leaves the position at the end of the file, so without this the scanner would find
    // nothing to read.
    std::rewind(f);
    open_main(f, nullptr, "stream");
    EXPECT_EQ(scan_open(), "LABEL SYMBOL(10) SEP(0) PRINT STRING(hi) SEP(1) SEP(1) STRSYM(x$) "
                           "EQU FNUM(1.5) SEP(1) EOPROG");
    std::fclose(f);
}

// A reader that hands out its text in small pieces, as a bound program's would in one.
const char *piece_text;
// Has the shape of fread. At most three bytes go out in a call, so tokens are split between
// pieces: "print " arrives as "pri" and "nt ". When the text is used up it returns 0, which the
// scanner takes for the end of input.
size_t piece_reader(void *buffer, size_t, size_t count, FILE *)
{
    size_t n = std::min<size_t>({count, 3, std::strlen(piece_text)});
    std::memcpy(buffer, piece_text, n);
    piece_text += n;
    return n;
}

TEST_F(Lexer, StreamReaderHook)
{
    piece_text = "print \"a long string\" 12345\n";
    set_stream_reader(piece_reader);
    // With neither a stream nor a text given, the input comes from the reader set just before.
    open_main(nullptr, nullptr, "bound");
    std::string tokens = scan_open();
    // The reader is taken off before the check, so that a failing comparison cannot leave it in
    // place for later tests.
    set_stream_reader(nullptr);
    EXPECT_EQ(tokens, "PRINT STRING(a long string) DIGITS(12345) SEP(1) EOPROG");
}

// Reads the given number of tokens, so that the last one is the token yyerror() complains about.
// The result is what follows the first ": ", which drops the severity and the position; a message
// without that mark comes back whole.
std::string capture_parse_error(const char *text, int tokens)
{
    open_main(nullptr, text, "test");
    for (int i = 0; i < tokens; i++) {
        int t = yylex();
        describe(t); // frees the value
    }
    testing::internal::CaptureStderr();
    yyerror("parse error");
    std::string err = testing::internal::GetCapturedStderr();
    size_t colon = err.find(": ");
    return colon == std::string::npos ? err : err.substr(colon + 2);
}

// A separator is reported as the end of the line, even the SEP(0) behind a line number or the end
// of input itself. An unprintable byte is written as its hex code and ends the quoted text: the
// string with a tab in it is shown as "ab0x09, and the c is left out.
TEST_F(Lexer, ParseErrorReport)
{
    EXPECT_EQ(capture_parse_error("if x thn", 3), "parse error at \"thn\"\n");
    EXPECT_EQ(capture_parse_error("x\ny", 2), "parse error at end of line\n");
    EXPECT_EQ(capture_parse_error("x", 2), "parse error at end of line\n");
    EXPECT_EQ(capture_parse_error("10 x", 3), "parse error at end of line\n");
    EXPECT_EQ(capture_parse_error("x \x01", 2), "parse error at \"0x01\"\n");
    EXPECT_EQ(capture_parse_error("x \"ab\tc\"", 2), "parse error at \"\"ab0x09\"\n");
    EXPECT_EQ(capture_parse_error("rem-", 1), "parse error at \"rem-\"\n");
    // The generator's own wording gives way to the usual one.
    open_main(nullptr, "thn", "test");
    describe(yylex());
    testing::internal::CaptureStderr();
    yyerror("syntax error, unexpected tSYMBOL");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(": parse error at \"thn\"\n"), std::string::npos) << err;
    // A huge token is cut, and the report stays within the message buffer.
    std::string big = "x \"" + std::string(50000, 'a') + "\"";
    // The string has 50000 characters, far more than a report may hold, yet its beginning must
    // still be shown, opening quote included.
    std::string report = capture_parse_error(big.c_str(), 2);
    EXPECT_LT(report.size(), message_size);
    EXPECT_EQ(report.substr(0, 20), "parse error at \"\"aaa");
}

TEST_F(Lexer, BadImportNameJamsTheScanner)
{
    // The scanner ends the process here, so EXPECT_EXIT runs the scan in a child process and
    // checks its status and standard error. The first pattern is anchored at both ends: nothing
    // else may be printed.
    EXPECT_EXIT(scan("import 5x\n"), testing::ExitedWithCode(2), "^flex scanner jammed\n$");
    EXPECT_EXIT(scan("import\nx"), testing::ExitedWithCode(2), "flex scanner jammed");
}

// Inputs of any length and content pass through without harm.
double seconds_since(std::chrono::steady_clock::time_point start)
{
    // A steady clock is used because it never goes back when the system time is changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Looks only at what scan_open() collected last; loops that call yylex() themselves do not add to
// the codes.
size_t count_tokens(int code)
{
    size_t n = 0;
    for (int c : codes)
        n += c == code;
    return n;
}

TEST_F(Lexer, LongAndBinaryInputs)
{
    auto start = std::chrono::steady_clock::now();

    std::string lines;
    for (int i = 0; i < 100000; i++)
        lines += "print i, \"x\"\n";
    open_main(nullptr, lines.c_str(), "test");
    // Each line gives five tokens: PRINT, the name, the comma, the string and the separator. That
    // makes 500000 and the end of input, far above the default limit, so a larger one is passed.
    scan_open(false, 1000000);
    EXPECT_EQ(count_tokens(tPRINT), 100000u);
    EXPECT_EQ(count_tokens(tSEP), 100000u);
    EXPECT_EQ(flex_line, 100000);

    // The same through a stream buffer, which grows as needed.
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(lines.c_str(), f);
    // Five megabytes serve once as the content of a string and once as a name after a line number,
    // so both kinds of token must outgrow the buffer as it was at the start.
    std::string huge(5 * 1024 * 1024, 'z');
    std::fprintf(f, "a$=\"%s\"\n10 %s\n", huge.c_str(), huge.c_str());
    std::rewind(f);
    open_main(f, nullptr, "stream");
    std::string tail;
    size_t strings = 0, labels = 0;
    // The tokens are read directly, as scan_open() would stop at its limit and copy every huge
    // text into its result.
    for (;;) {
        int t = yylex();
        if (t == tSTRING) {
            strings++;
            // The lines before hold 100000 strings, so the next one is the huge one, and its
            // length shows that nothing was cut off.
            if (strings == 100001) {
                EXPECT_EQ(std::strlen(yylval.string), huge.size());
            }
        }
        if (t == tLABEL)
            labels++;
        if (t == tSYMBOL || t == tSTRSYM || t == tSTRING || t == tDIGITS || t == tDOCU) {
            if (t == tSYMBOL && yylval.string && std::strlen(yylval.string) == huge.size())
                tail = "huge symbol";
        }
        if (t == tEOPROG)
            break;
    }
    std::fclose(f);
    // Token texts stay in the lexer's blocks after they are delivered. This gives them up once no
    // text is looked at any more; the values read in the loop must not be used below.
    release_token_texts();
    EXPECT_EQ(strings, 100001u);
    EXPECT_EQ(labels, 1u);
    EXPECT_EQ(tail, "huge symbol");

    // Random bytes: whatever comes out, the scanner reaches the end.
    std::mt19937 rng(12345);
    std::string noise(1 << 20, '\0');
    // The generator has a fixed seed, so the noise is the same in every run and a failure can be
    // repeated.
    for (char &c : noise)
        c = static_cast<char>(rng() & 0xff);
    f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(noise.data(), 1, noise.size(), f);
    std::rewind(f);
    open_main(f, nullptr, "noise");
    size_t n = 0;
    for (int t = 0; t != tEOPROG; n++) {
        t = yylex();
        // A token uses up at least a byte in general, so a count beyond the size of the input,
        // with ten to spare, means that the scanner is giving out tokens without moving on.
        ASSERT_LT(n, noise.size() + 10);
    }
    std::fclose(f);
    release_token_texts();
    // NUL bytes in a string buffer end its text.
    EXPECT_EQ(scan(std::string("x\0y", 3).c_str()), "SYMBOL(x) EOPROG");

    // A generous bound: it is not a measure of speed, but notices work that grows out of
    // proportion to the length of the input.
    EXPECT_LT(seconds_since(start), 60.0);
}

// Libraries, read from files in a scratch directory.
class Library : public Lexer {
protected:
    // old_dir is where the process was before the test and must be restored, since the working
    // directory belongs to the whole process. dir is the scratch directory, removed after each
    // test.
    std::filesystem::path old_dir, dir;
    void SetUp() override
    {
        Lexer::SetUp();
        old_dir = std::filesystem::current_path();
        // mkdtemp writes the final name over the X characters, so this must be an array of its own
        // and not a pointer to a literal.
        char templ[] = "/tmp/kob_lexer_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        // Libraries are looked for in the working directory first, so the tests move there and can
        // import what write() puts beside the program. The lib directory stands in for the
        // installed one.
        std::filesystem::current_path(dir);
        std::filesystem::create_directory(dir / "lib");
        my_free(library_path);
        library_path = my_strdup((dir / "lib").c_str());
    }
    void TearDown() override
    {
        // The process leaves the scratch directory before it is removed.
        std::filesystem::current_path(old_dir);
        std::filesystem::remove_all(dir);
        is_bound = false;
        infolevel = WARNING;
    }
    void write(const std::string &name, const std::string &text)
    {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before a scan opens it. A name with a directory in it needs that directory to exist.
        std::ofstream(dir / name) << text;
    }
    // Scans as the parser would: switching libraries at IMPORT and at the end of one.
    std::string parse_like(const char *text)
    {
        open_main(nullptr, text, "main.kob");
        std::string out;
        for (int i = 0; i < 10000; i++) {
            int t = yylex();
            bool sep = t == tSEP;
            // The separator's value is put aside before anything can switch libraries. From 0
            // upwards it moves the line number; below 0 it marks the end of a library and must not
            // be added to the lines.
            int value = sep ? yylval.sep : 0;
            if (!out.empty())
                out += ' ';
            out += describe(t);
            // By the time IMPORT is delivered the library is already on the include stack;
            // switchlib() makes the parser's side follow, so that the names and lines after it
            // belong to the library.
            if (t == tIMPORT)
                switchlib();
            if (sep && value >= 0)
                yylineno += value;
            // The library's text has ended and its importer is on top of the stack again, so this
            // goes back to the importer and its own line number.
            if (sep && value < 0)
                switchlib();
            if (t == tEOPROG)
                break;
        }
        return out;
    }
};

TEST_F(Library, ImportReadsTheLibraryInPlace)
{
    write("util.kob", "10 y=1\n# comment\nexport sub f()\n");
    std::string tokens = parse_like("import util\nprint x\n");
    // The library's tokens stand between IMPORT and SEP(-1), and the line end behind the import
    // statement comes only after them.
    EXPECT_EQ(tokens, "IMPORT SEP(0) LABEL SYMBOL(10) SEP(0) SYMBOL(y) EQU DIGITS(1) SEP(1) SEP(1) "
                      "EXPORT SUB SYMBOL(f) '(' ')' SEP(1) SEP(-1) SEP(1) PRINT SYMBOL(x) SEP(1) "
                      "EOPROG");
    ASSERT_EQ(libfile_chain_length, 2);
    EXPECT_STREQ(libfile_chain[0]->short_name, "main");
    EXPECT_STREQ(libfile_chain[1]->path, "util.kob");
    EXPECT_STREQ(libfile_chain[1]->short_name, "util");
    EXPECT_EQ(currlib, libfile_chain[0]);
    EXPECT_EQ(yylineno, 3);
    EXPECT_FALSE(inlib);
}

TEST_F(Library, NestedLibrariesAndTheirLines)
{
    // b is not in the working directory, so it is found in the library directory and its record
    // holds the full path, while a has just its file name.
    write("a.kob", "import b\nx\n");
    write("lib/b.kob", "y\nz");
    std::string tokens = parse_like("\n\nimport a\nw");
    EXPECT_EQ(tokens, "SEP(2) IMPORT SEP(0) IMPORT SEP(0) SYMBOL(y) SEP(1) SYMBOL(z) SEP(-1) SEP(1) "
                      "SYMBOL(x) SEP(1) SEP(-1) SEP(1) SYMBOL(w) EOPROG");
    ASSERT_EQ(libfile_chain_length, 3);
    EXPECT_STREQ(libfile_chain[2]->path, (dir / "lib/b.kob").c_str());
    EXPECT_STREQ(libfile_chain[2]->short_name, "b");
    EXPECT_EQ(libfile_chain[1]->saved_line, 1);
    EXPECT_EQ(libfile_chain[0]->saved_line, 3);
    EXPECT_EQ(yylineno, 4);
}

// Each name of the text, written as library:line where the scanner saw it.
static std::string places_of(const char *text)
{
    // Follows imports and line numbers as parse_like() does, but writes down where each name was
    // seen. The name is noted before the line number moves, so the place is that of the name and
    // not of the separator behind it.
    open_main(nullptr, text, "prog.kob");
    std::string out;
    for (int t = yylex(); t != tEOPROG; t = yylex()) {
        if (t == tSYMBOL)
            out += std::string(out.empty() ? "" : " ") + yylval.string + "@" + currlib->path +
                   ":" + std::to_string(yylineno);
        // The test for a negative separator has to come first; in the last branch its -1 would be
        // taken off the line number.
        if (t == tIMPORT || (t == tSEP && yylval.sep < 0))
            switchlib();
        else if (t == tSEP)
            yylineno += yylval.sep;
    }
    return out;
}

TEST_F(Library, BoundTextCountsLinesAsInItsFiles)
{
    // As the binder writes it: each library after its import line, a library's
    // own import before it, then the program, which imports them again.
    auto bound = [](const std::string &inner, const std::string &outer) {
        return "\nimport " + inner + "\na\n\nb\n" + "\nimport " + outer + "\nimport " + inner +
               "\nc\n" + "\nimport main\n\nimport __END_OF_IMPORT\n" + "import " + outer +
               "\nd\n\ne";
    };
    // Must be set before the text is opened: the inner library is imported again by the outer one
    // and by the program, which is an error in a program that is not bound.
    is_bound = true;
    EXPECT_EQ(places_of(bound("inner", "outer").c_str()),
              "a@inner:1 b@inner:3 c@outer:2 d@prog.kob:2 e@prog.kob:4");
    // With the names the binder listed, the records name the libraries' files.
    name_inline_library("deep", "lib/deep.kob");
    name_inline_library("top", "top.kob");
    EXPECT_EQ(places_of(bound("deep", "top").c_str()),
              "a@lib/deep.kob:1 b@lib/deep.kob:3 c@top.kob:2 d@prog.kob:2 e@prog.kob:4");
    is_bound = false;
    // The same program, unbound, from its files.
    write("lib/deep.kob", "a\n\nb\n");
    write("top.kob", "import deep\nc\n");
    const std::string deep = (dir / "lib/deep.kob").string();
    EXPECT_EQ(places_of("import top\nd\n\ne"),
              "a@" + deep + ":1 b@" + deep + ":3 c@top.kob:2 d@prog.kob:2 e@prog.kob:4");
}

TEST_F(Library, ImportFailures)
{
    struct Failure {
        const char *program;
        const char *message;
        int chain; // records in the chain afterwards: a failed import adds none
    };
    // Each file imports the next, so the chain holds the main program and l1 to l4 when the import
    // of l5 is refused.
    write("l1.kob", "import l2\n");
    write("l2.kob", "import l3\n");
    write("l3.kob", "import l4\n");
    write("l4.kob", "import l5\n");
    write("l5.kob", "x\n");
    write("twice.kob", "x\n");
    // The file exists, so the refusal of this name is due to the name itself and not to a failed
    // search.
    write("main.kob", "x\n");
    const std::string lib = (dir / "lib").string();
    std::vector<Failure> failures = {
        {"import l1\n", "Could not import 'l5': nested too deep", 5},
        {"import twice\nimport twice\n", "library 'twice.kob' has already been imported", 2},
        {"import main\n", "invalid library name 'main'", 1},
        {"import nothere\n", nullptr, 1},
        {"import util.x\n", "library name 'util.x' contains '.'", 1},
    };
    // This message contains the scratch directory, which is known only at run time, so the table
    // has a null in its place.
    std::string not_found = "couldn't open library '" + lib + "/nothere.kob'";
    for (const auto &f : failures) {
        testing::internal::CaptureStderr();
        std::string tokens = parse_like(f.program);
        std::string err = testing::internal::GetCapturedStderr();
        const char *message = f.message ? f.message : not_found.c_str();
        EXPECT_NE(err.find(std::string(": ") + message + "\n"), std::string::npos)
            << f.program << " gave " << err;
        // After a failed import the scanner gives the end of the program and goes on giving it, so
        // the parser does not run on into the rest of the text.
        EXPECT_EQ(tokens.substr(tokens.size() - 6), "EOPROG") << tokens;
        EXPECT_EQ(yylex(), tEOPROG);
        EXPECT_EQ(libfile_chain_length, f.chain) << f.program;
    }
}

TEST_F(Library, TheHundredAndFirstLibrary)
{
    std::string program;
    // The main program takes one of the 100 records, so l0 to l98 fill the chain and the import of
    // l99 is the one refused.
    for (int i = 0; i < 101; i++) {
        write("l" + std::to_string(i) + ".kob", "x\n");
        program += "import l" + std::to_string(i) + "\n";
    }
    testing::internal::CaptureStderr();
    parse_like(program.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(": Cannot import more than 100 libraries\n"), std::string::npos) << err;
    EXPECT_EQ(libfile_chain_length, 100);
}

TEST_F(Library, EndOfImport)
{
    write("a.kob", "x\n");
    // After this name, imports are still recognised but read nothing: a would exist, and nothere
    // would be an error, yet neither adds a token, a message or a record. This is what lets a
    // bound program keep its import lines.
    EXPECT_EQ(parse_like("import __END_OF_IMPORT\nimport a\nimport nothere\ny"),
              "IMPORT SEP(0) SEP(1) IMPORT SEP(0) SEP(1) IMPORT SEP(0) SEP(1) SYMBOL(y) EOPROG");
    EXPECT_EQ(libfile_chain_length, 1);
}

TEST_F(Library, NoteWhenImporting)
{
    write("a.kob", "x\n");
    // The note appears only at this level; TearDown() sets the level back to WARNING.
    infolevel = NOTE;
    testing::internal::CaptureStderr();
    parse_like("import a\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("---Note"), std::string::npos) << err;
    EXPECT_NE(err.find(": importing from file 'a.kob'\n"), std::string::npos) << err;
}

TEST_F(Library, RecordsAndNames)
{
    open_main(nullptr, "", "prog.kob");
    // The short name is what lies between the last slash or backslash and the first dot after it:
    // util.v2.kob gives util, and the dot in the directory name does not matter.
    libfile *a = new_file("dir/sub.dir/util.v2.kob", nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->short_name, "util");
    EXPECT_EQ(a->saved_line, 1);
    // A file already in the chain gives null, which callers must take for a second import. In a
    // bound program the existing record comes back instead, as the same library is imported there
    // more than once.
    EXPECT_EQ(new_file("dir/sub.dir/util.v2.kob", nullptr), nullptr);
    EXPECT_STREQ(new_file("c:\\x\\win.kob", nullptr)->short_name, "win");
    is_bound = true;
    EXPECT_EQ(new_file("dir/sub.dir/util.v2.kob", nullptr), a);
    is_bound = false;

    // A name without a dot gets the short name of the current library in front. With true, the
    // current function follows after "@", unless the name has an "@" already.
    EXPECT_STREQ(dotify("x", false), "main.x");
    EXPECT_STREQ(dotify("util.x", false), "util.x");
    current_function = my_strdup("main.draw");
    EXPECT_STREQ(dotify("top", true), "main.top@main.draw");
    EXPECT_STREQ(dotify("a@b", true), "main.a@b");
    currlib = a;
    EXPECT_STREQ(dotify("x", false), "util.x");
    std::string long_name(5000, 'n');
    // The length is made up of "util." with 5, the name with 5000, the "@" with 1 and "main.draw"
    // with 9, so long names are not cut.
    EXPECT_EQ(std::strlen(dotify(long_name.c_str(), true)), 5000u + 5 + 1 + 9);
    // Freed and set to null at once, since dotify() in later tests would otherwise use a pointer
    // to released memory.
    my_free(current_function);
    current_function = nullptr;

    EXPECT_STREQ(strip("main.top@main.draw"), "top");
    EXPECT_STREQ(strip("util.x"), "x");
    EXPECT_STREQ(strip("plain"), "plain");
    EXPECT_EQ(std::strlen(strip(("main." + long_name).c_str())), 5000u);
    // At debug level strip() leaves the full internal name, so messages show exactly which library
    // and function are meant.
    infolevel = DEBUG;
    EXPECT_STREQ(strip("main.top@main.draw"), "main.top@main.draw");
    infolevel = WARNING;
}

TEST_F(Library, SubroutineLinks)
{
    open_main(nullptr, "", "prog.kob");
    libfile *util = new_file("util.kob", nullptr);
    int before = commandcount;
    // The main program needs no link to its own subroutines, so the command count must stay as it
    // is.
    create_sublink("util.draw"); // in the main program: nothing
    EXPECT_EQ(commandcount, before);

    // Puts the record on the include stack by hand, as an import would, without any text to scan.
    // switchlib() then takes the current library and inlib from there.
    include_stack_ptr = 1;
    libfile_stack[1] = util;
    switchlib();
    ASSERT_TRUE(inlib);
    create_sublink("util.paint");
    ASSERT_EQ(commandcount, before + 1);
    EXPECT_EQ(lastcmd->type, cSUBLINK);
    EXPECT_STREQ(lastcmd->name, "main.paint");
    command *fn = create_label("util.paint", USER_FUNCTION);
    // The link makes a library's subroutine known under the main program's name as well: looking
    // up main.paint finds the command that was created for util.paint.
    EXPECT_EQ(search_label("main.paint", 2), fn);

    testing::internal::CaptureStderr();
    // The name is shortened to paint and prefixed with main, so a subroutine of any library with
    // this short name would collide with the link made above.
    create_sublink("other.paint");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(": duplicate subroutine 'paint'\n"), std::string::npos) << err;
    EXPECT_EQ(commandcount, before + 2);
    // Back to the main program at the bottom of the stack, so that inlib does not stay set for the
    // tests that follow.
    include_stack_ptr = 0;
    switchlib();
    EXPECT_FALSE(inlib);
}

TEST_F(Library, OpenLibrarySearchOrder)
{
    write("lib/only.kob", "x\n");
    write("both.kob", "x\n");
    write("lib/both.kob", "x\n");
    char *path = nullptr;
    // Leading blanks and quotes around the name are taken off before the search. The file exists
    // in both places, and the one in the working directory wins.
    FILE *f = open_library(" \"both\"", &path);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_STREQ(path, "both.kob");
    // The path is allocated by open_library() and belongs to the caller, who has to free it before
    // the variable is used again.
    my_free(path);
    f = open_library("only", &path);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(std::string(path), (dir / "lib/only.kob").string());
    my_free(path);

    // A library directory with a dot in its name is searched for the bare name.
    std::filesystem::create_directory(dir / "lib.d");
    write("lib.d/bare", "x\n");
    my_free(library_path);
    // The directory is given with a slash at its end, and the expected path shows that no second
    // one is added.
    library_path = my_strdup((dir / "lib.d/").c_str());
    f = open_library("bare", &path);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(std::string(path), (dir / "lib.d/bare").string());
    my_free(path);
}

} // namespace
