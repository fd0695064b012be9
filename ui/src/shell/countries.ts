export interface Country {
  nom: string;
  code: string;
  indicatif: string;
  devise: string;
  deviseAffichee: string;
}

export const countries: readonly Country[] = [
  { nom: 'Cameroun', code: 'CM', indicatif: '+237', devise: 'XAF', deviseAffichee: 'FCFA' },
  {
    nom: 'République centrafricaine',
    code: 'CF',
    indicatif: '+236',
    devise: 'XAF',
    deviseAffichee: 'FCFA',
  },
  {
    nom: 'République du Congo',
    code: 'CG',
    indicatif: '+242',
    devise: 'XAF',
    deviseAffichee: 'FCFA',
  },
  { nom: 'Gabon', code: 'GA', indicatif: '+241', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Tchad', code: 'TD', indicatif: '+235', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Bénin', code: 'BJ', indicatif: '+229', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Burkina Faso', code: 'BF', indicatif: '+226', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: "Côte d'Ivoire", code: 'CI', indicatif: '+225', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Mali', code: 'ML', indicatif: '+223', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Niger', code: 'NE', indicatif: '+227', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Sénégal', code: 'SN', indicatif: '+221', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Togo', code: 'TG', indicatif: '+228', devise: 'XOF', deviseAffichee: 'FCFA' },
  {
    nom: 'République démocratique du Congo',
    code: 'CD',
    indicatif: '+243',
    devise: 'CDF',
    deviseAffichee: 'CDF',
  },
];

/** The country of a code; an unknown code gives the Republic of the Congo. */
export function countryByCode(code: unknown): Country {
  return countries.find((c) => c.code === code) ?? countries[2];
}

/** The settings keys that choosing a country sets. */
export function countrySettings(country: Country): {
  paysCode: string;
  devise: string;
  mentionsDroite: string;
} {
  return {
    paysCode: country.code,
    devise: country.deviseAffichee,
    mentionsDroite: `${country.nom}\nDevise : ${country.deviseAffichee} (${country.devise})`,
  };
}
