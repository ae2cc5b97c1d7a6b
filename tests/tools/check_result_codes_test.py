#!/usr/bin/env python3
"""tools/check_result_codes.py fails a number returned from a parseReply, or from a function of
its file whose answer the parser returns, and nothing else: not a name, not a number returned
from another function, not a brace or a return in a message."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "check_result_codes.py")

CASES = [
    # (what the file holds, the lines the check names)
    ("int M::parseReply(const QByteArray& body)\n{\n    if (body.isEmpty())\n        return -1;\n"
     "    return MVTResult::Success;\n}\n", ["4: return -1;"]),
    ("int M::parseReply(const QByteArray& body, const Headers& headers) override {\n"
     "    return 0;\n}\n", ["2: return 0;"]),
    ("int M::parseReply(const QByteArray& body)\n{\n    return body.isEmpty() ? MVTResult::Failed"
     " : MVTResult::Refused;\n}\nint M::count() const\n{\n    return 0;\n}\n", []),
    ("int M::parseReply(const QByteArray& body)\n{\n    m_text = QStringLiteral(\"} return 1;\");\n"
     "    // } return 1;\n    return MVTResult::Refused;\n}\n", []),
    # A number returned through a helper the parser returns, however deep.
    ("int M::parseReply(const QByteArray& body)\n{\n    return read(decode(body));\n}\n"
     "int M::read(const QVariantMap& reply)\n{\n    if (reply.isEmpty())\n        return 1;\n"
     "    return MVTResult::Success;\n}\n", ["8: return 1;"]),
    ("int M::parseReply(const QByteArray& body)\n{\n    return body.isEmpty() ? MVTResult::Failed : first(body);\n}\n"
     "int M::first(const QByteArray& body)\n{\n    return second(body);\n}\n"
     "static int second(const QByteArray& body)\n{\n    if (body.size() > 3)\n        return first(body);\n"
     "    return -1;\n}\n", ["13: return -1;"]),
    # A helper whose answer the parser only reads, and one returning names, pass.
    ("int M::parseReply(const QByteArray& body)\n{\n    m_count = count(body);\n    return read(body);\n}\n"
     "int M::count(const QByteArray& body) const\n{\n    return 0;\n}\n"
     "int M::read(const QByteArray& body)\n{\n    return body.isEmpty() ? MVTResult::Refused : MVTResult::Success;\n}\n",
     []),
]


class CheckResultCodesTest(unittest.TestCase):
    def test_names_only_numbers_returned_from_parse_reply(self):
        for text, expected in CASES:
            with self.subTest(text=text), tempfile.TemporaryDirectory() as root:
                path = os.path.join(root, "M.cpp")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                run = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
                found = [line[len(path) + 1:] for line in run.stdout.splitlines() if line.startswith(path)]
                self.assertEqual(found, expected)
                self.assertEqual(run.returncode, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
