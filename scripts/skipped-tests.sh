#!/bin/sh
# Reads ctest's JUnit report (--output-junit) on standard input and prints one line per test
# that was skipped: a ctest test that did not run (its "SKIP: reason" line, or why ctest skipped
# it), and each GoogleTest or Qt Test case that GTEST_SKIP or QSKIP ended inside a test program
# (its message).
#   scripts/skipped-tests.sh LABEL <ctest-results.xml
set -eu
label=$1
awk -v label="$label" '
    function text(s) {
        gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
        gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
        return s
    }
    function report(what, why) {
        sub(/[[:space:]]+$/, "", why)
        printf "  %s: %s: %s\n", label, what, (why == "" ? "no reason given" : why)
    }
    /<testcase / {
        name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name); name = text(name)
        notrun = ($0 ~ /status="notrun"/); why = ""; ctestWhy = ""; inSkip = 0
    }
    /<skipped message="/ { ctestWhy = $0; sub(/.*<skipped message="/, "", ctestWhy); sub(/".*/, "", ctestWhy) }
    {
        line = $0; sub(/.*<system-out>/, "", line); line = text(line)
        if (notrun && why == "" && line ~ /^SKIP: /) { why = line; sub(/^SKIP: /, "", why) }
        if (line ~ /^\[  SKIPPED \] .* \([0-9]+ ms\)$/) {
            testCase = line; sub(/^\[  SKIPPED \] /, "", testCase); sub(/ \([0-9]+ ms\)$/, "", testCase)
            report(name (name == testCase ? "" : " (" testCase ")"), caseWhy)
            reportedCase[name] = 1
            inSkip = 0
            next
        }
        if (line ~ /^SKIP   : [^ ]+\(\) /) {
            testCase = line; sub(/^SKIP   : /, "", testCase); caseWhy = testCase
            sub(/\(\) .*/, "", testCase); sub(/^[^ ]+\(\) /, "", caseWhy)
            report(name " (" testCase ")", caseWhy)
            reportedCase[name] = 1
            next
        }
        if (inSkip) { caseWhy = caseWhy (caseWhy == "" ? "" : " ") line }
        if (line ~ /: Skipped$/) { inSkip = 1; caseWhy = "" }
    }
    /<\/testcase>/ {
        if (notrun && !reportedCase[name]) report(name, why != "" ? why : ctestWhy)
    }
' | awk '!seen[$0]++'
