// Declarations the interface's own build provides to the modules that the harnesses bundle:
// style sheet imports and the PDF generator's browser bundles.
/// <reference path="../../ui/src/documents/pdfmake.d.ts" />
declare module '*.css';
