// The two browser bundles of the PDF generator, typed for what this program uses.
declare module 'pdfmake/build/pdfmake' {
  const pdfMake: import('./pdfGenerator').PdfGenerator;
  export default pdfMake;
}

declare module 'pdfmake/build/vfs_fonts' {
  const vfs: Record<string, string>;
  export default vfs;
}
