// eslint's recommended rules over the page widget, its tests, the browser tests and the
// benchmarks (`make lint`). The widget runs in the browser and in a worker; the tests and the
// benchmarks run in Node and hand functions to the page, which run there.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {
    files: [
      'web/widget/**/*.{js,mjs}',
      'tests/web/**/*.{js,mjs}',
      'tests/widget/**/*.{js,mjs}',
      'tests/package/**/*.{js,mjs}',
      'bench/page/**/*.{js,mjs}',
      'bench/raster/**/*.{js,mjs}',
      'bench/layout/**/*.{js,mjs}',
      'fuzz/widget/**/*.{js,mjs}',
    ],
    ...js.configs.recommended,
    rules: {
      ...js.configs.recommended.rules,
      // The page strips and checks control characters in names and file names on purpose.
      'no-control-regex': 'off',
      // A failure that is handled without being read is still handled.
      'no-unused-vars': ['error', {caughtErrors: 'none'}],
    },
  },
  {
    files: ['web/widget/src/**/*.{js,mjs}'],
    languageOptions: {globals: {...globals.browser, ...globals.worker}},
  },
  {
    files: ['web/widget/*.mjs', 'tests/widget/**/*.{js,mjs}', 'fuzz/widget/**/*.{js,mjs}'],
    languageOptions: {globals: globals.node},
  },
  {
    files: [
      'tests/web/**/*.{js,mjs}',
      'tests/package/**/*.{js,mjs}',
      'bench/page/**/*.{js,mjs}',
      'bench/raster/**/*.{js,mjs}',
      'bench/layout/**/*.{js,mjs}',
    ],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
];
