// Reads an SGF file with Sabaki's parser (@sabaki/sgf) and prints what it
// sees of the first game, for sgf_test.cpp to compare: the root's
// properties, then one line per node along the first children, each
// property as NAME[value][value] in the file's order, values unescaped. Below
// a node with more than one child, each further child follows on a line of
// its own, "| " and its nodes along their first children, ";" between.
//
//   PEBBLIX_SABAKI_SGF=DIR node sabaki_sgf_check.js FILE
//
// DIR is where `npm install --prefix DIR @sabaki/sgf` put the parser. Exit
// status 3 when the parser cannot be found there, 2 when the file cannot be
// read or parsed.
'use strict';

const dir = process.env.PEBBLIX_SABAKI_SGF;
let sgf;
try {
  if (!dir) throw new Error('PEBBLIX_SABAKI_SGF is not set');
  sgf = require(require.resolve('@sabaki/sgf', {paths: [dir]}));
} catch (e) {
  process.stderr.write('@sabaki/sgf not found in ' + dir + '\n');
  process.exit(3);
}

function describe(node) {
  return Object.entries(node.data)
      .map(([name, values]) => name + values.map(v => '[' + v + ']').join(''))
      .join(' ');
}

function line(node) {
  const parts = [];
  for (let n = node; n; n = n.children[0]) parts.push(describe(n));
  return parts.join(' ; ');
}

let roots;
try {
  roots = sgf.parseFile(process.argv[2]);
} catch (e) {
  process.stderr.write(String(e) + '\n');
  process.exit(2);
}
if (roots.length === 0) process.exit(2);
const out = [];
for (let n = roots[0]; n; n = n.children[0]) {
  out.push(describe(n));
  for (const other of n.children.slice(1)) out.push('| ' + line(other));
}
process.stdout.write(out.join('\n') + '\n');
