#!/usr/bin/env python3
"""Writes the committed seed inputs of the fuzz targets, from the examples and from the
layouts the reader tests use. Run it from anywhere after changing a seed; the files it writes
are the ones committed under fuzz/corpus/<target>/.

A first byte from 128 on is the fuzz targets' layout byte: the rest of the seed is placed
(byte & 63) bytes before the end of the reader's first 64 KiB block, after spaces (bit 6 clear)
or line ends (bit 6 set)."""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = HERE.parent.parent / "examples"


def padded(offset, bytes_, line_ends=False):
    """The seed that puts bytes_ offset bytes before the reader's block edge."""
    return bytes([128 | (64 if line_ends else 0) | offset]) + bytes_


NETWORK_FILES = {
    "example-nodes": (EXAMPLES / "nodes.txt").read_bytes(),
    "example-links": (EXAMPLES / "links.txt").read_bytes(),
    "les-miserables-nodes": (EXAMPLES / "les-miserables-nodes.txt").read_bytes(),
    "les-miserables-links": (EXAMPLES / "les-miserables-links.txt").read_bytes(),
    "crlf-and-words": b"1 2 Alpha Beta\r\n3 2 Gamma ray\n",
    "tabs": b"1\t2\tAlpha Beta\n",
    "two-numbers-only": b"1 2\n2 3  \n",
    "record-over-two-lines": b"7\n8 3 Beta\n9 4 Next\n",
    "lone-cr-in-name": b"1 2 Al\rpha\r\n",
    "end-mark-in-record": b"1 \x1a 2 Alpha\n3 4 B\n",
    "end-mark-after-record": b"1 2 A\n\x1a3 4 B\n",
    "end-mark-after-blank-line": b"1 1 A\n\n\x1a2 2 B\n3 3 C\n",
    "end-marks-and-blanks-to-the-end": b"1 2 A\n \x1a\n\x1a\t\x1a\r\n",
    "edge-end-mark-across-block": padded(2, b"\n\x1a" + b" " * 8 + b"\n\x1a 5 x\n", line_ends=True),
    "no-final-line-end": b"1 2 A\n3 4 B",
    "signs-and-hex": b"-1 -5 N\n2 $1F M\n3 0x7fffffff L\n$FFFFFFFF -2147483648 0x10 X0a\n",
    "trailing-blank-lines": b"1 2 A\n\n \t\r\n\n",
    "five-numbers": b"1 3 4 999 5\n",
    "three-numbers": b"1 2 3\n4 5 6 7\n8 9 10 11",
    "long-token": b"0" * 31 + b"12 3 4\n",
    # A first byte from 128 on is a layout byte: the mark is the plain file of a padded seed.
    "byte-order-mark": padded(0, b"\xef\xbb\xbf1 2 Alpha\n3 4 Beta\n"),
    "out-of-range": b"1 2147483648 A\n2 3 B\n",
    "malformed-third-line": b"1 2 1 666\n2 3 4 999\n3 x 1 666\n",
    "nul-bytes": b"1\x00 1\x00Al\x00pha\x00\n\x00\x00\n2 1 Beta\n",
    "escaped-characters": b'1 1 say "hi" \\ <b></script>\n2 2 a\x01b\x1fc\x7f\n',
    "utf8-and-invalid-bytes": b"1 1 Gr\xc3\xbc\xc3\x9fe \xe2\x82\xac\n2 1 \xff\xfe\xc0\xaf\xed\xa0\x80\n",
    "blank-name": b"1 1 \t \x01 \n",
    "edge-number-across-block": padded(3, b"123456 7 Name across\r\n2 3 x\n"),
    "edge-crlf-across-block": padded(12, b"1 2 ABCDEFG\r\n3 4 B\n"),
    "edge-token-across-block": padded(20, b"0" * 31 + b"789 1 2\n"),
    "edge-line-ends": padded(0, b"\n1 2 A\r", line_ends=True),
}

NUMBER_TOKEN = {
    "zero": b"0",
    "plus": b"+7",
    "leading-zeros": b"+0000000000000000000002147483647",
    "largest": b"2147483647",
    "smallest": b"-2147483648",
    "past-largest": b"2147483648",
    "past-smallest": b"-2147483649",
    "dollar-hex": b"$1F",
    "x-hex": b"x1f",
    "0x-hex": b"0X7fffffff",
    "hex-all-ones": b"$FFFFFFFF",
    "hex-leading-zeros": b"0x0000000FFFFFFFF",
    "hex-nine-digits": b"$123456789",
    "bare-prefixes": b"$ x X 0x 0X + -",
    "mixed-forms": b"-$1 +0x1 $-1 $1G 0x$1 00x1 1a 1.5 --1 1-",
    "many-tokens": b"1 -2\t$3\r\n0x4\x005 66666666666 x7\n",
    "long-run": b"0" * 31 + b"123 " + b"9" * 40,
    "end-mark": b"12 \x1a 34",
    "byte-order-mark": b"\xef\xbb\xbf1",
    "edge-token": padded(4, b"123456789 42"),
    "edge-long-token": padded(31, b"0" * 40 + b"1"),
}



def arguments(*texts):
    """The command line fuzz target's input: the arguments, separated by NUL bytes."""
    return b"\0".join(texts)


COMMAND_LINE = {
    "three-files": arguments(b"nodes.txt", b"links.txt", b"page.htm"),
    "every-option": arguments(
        b"--network-size", b"30", b"--link-length=50.5", b"--node-name-size", b" 1e3 ",
        b"--opacity", b"-0.5", b"--undirected", b"--font", b"Arial", b"--hide-names",
        b"--script-base", b"https://m\xc3\xbcnster.test/", b"n", b"l", b"o"),
    "self-contained": arguments(b"--self-contained", b"-", b"--", b"--links", b"out"),
    "bad-numbers": arguments(b"--network-size=-1", b"--opacity=01", b"a", b"b", b"c"),
    "bad-base": arguments(b"--script-base=https://a\xfc", b"a", b"b", b"c"),
    "help": arguments(b"--help"),
}

# The path walk target's input: a first byte (odd: an absolute path), then one byte for each
# part, an index into its list: a b f g c l1 l2 l3 l5 l6 up abs dangling .. . x.
PATH_WALK = {
    "file-through-links": bytes([0, 5, 10, 6]),  # ./l1/up/l2
    "absolute-folder-link": bytes([1, 0, 1, 11, 13, 9]),  # <tree>/a/b/abs/../l6
    "loop": bytes([0, 7]),  # ./l3
    "dangling": bytes([1, 4, 12]),  # <tree>/c/dangling
    "missing-folder": bytes([0, 8, 15]),  # ./l5/x
}

CODE_PAGE = {
    "every-byte": bytes(range(256)),
    "western-name": "Zoë Ångström – “café” €5".encode("cp1252"),
    "undefined-bytes": b"a\x81b\x8dc\x8fd\x90e\x9d",
}


def write(target, seeds):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


write("network_files_fuzz", NETWORK_FILES)
write("number_token_fuzz", NUMBER_TOKEN)
write("command_line_fuzz", COMMAND_LINE)
write("path_walk_fuzz", PATH_WALK)
write("code_page_fuzz", CODE_PAGE)
